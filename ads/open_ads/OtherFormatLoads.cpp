/*
 * Passes the launch's first load requests on to the interstitial, rewarded and rewarded
 * interstitial controllers. The live instance is looked up at each call; without one the request
 * is dropped, not queued.
 */
#include "ads/open_ads/OtherFormatLoads.h"

#include "ads/interstitials/InterestitialsManager.h"
#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"

void OtherFormatLoads::loadAdmobInterAd() {
  if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadAdmobInterAd();
}

void OtherFormatLoads::loadMaxAd() {
  if (InterestitialsManager* inters = InterestitialsManager::Instance()) inters->loadMaxAd();
}

void OtherFormatLoads::loadAdmobRewardedAds() {
  if (RVManager* rv = RVManager::Instance()) rv->loadAdmobRewardedAds();
}

void OtherFormatLoads::loadAdmobRVInter() {
  if (AdmobRVInter* rvInter = AdmobRVInter::Instance()) rvInter->loadAdmobRVInter();
}
