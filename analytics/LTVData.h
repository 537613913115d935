#pragma once

// The five lifetime-value thresholds of the LTV document, single precision as the document
// keeps them. An absent member reads as 0.
struct LTVData {
  float AdLTV_OneDay_Top10Percent = 0;
  float AdLTV_OneDay_Top20Percent = 0;
  float AdLTV_OneDay_Top30Percent = 0;
  float AdLTV_OneDay_Top40Percent = 0;
  float AdLTV_OneDay_Top50Percent = 0;
};
