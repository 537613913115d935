/*
 * Works through the facade, which callers must have checked for null, and begins the pause before
 * its countdown.
 */
#include "ads/banners/BannerClick.h"

#include "monetisation/Quillora.h"

void PauseOpenAdsForBannerClick() {
  Quillora* q = Quillora::Instance();
  q->pauseOpenAdsTemporarily();
  q->enableOpenAdsWhichWereTemporarilyPaused();
  q->isBannerClicked = true;
}
