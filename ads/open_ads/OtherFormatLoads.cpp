#include "ads/open_ads/OtherFormatLoads.h"

#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"

void OtherFormatLoads::loadAdmobInterAd() {
  // Seam: the interstitial controller's loadAdmobInterAd() once it exists.
}

void OtherFormatLoads::loadMaxAd() {
  // Seam: the interstitial controller's loadMaxAd() once it exists.
}

void OtherFormatLoads::loadAdmobRewardedAds() {
  if (RVManager* rv = RVManager::Instance()) rv->loadAdmobRewardedAds();
}

void OtherFormatLoads::loadAdmobRVInter() {
  if (AdmobRVInter* rvInter = AdmobRVInter::Instance()) rvInter->loadAdmobRVInter();
}
