#pragma once

// A click on a banner or medium rectangle of either network: the app-open ads pause, with the
// countdown that ends the pause started at once (the player has left for the ad's page).
void PauseOpenAdsForBannerClick();
