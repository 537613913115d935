/*
 * Constant tables that pair a JSON member name with a pointer to the struct field it fills.
 * Looking a name up gives the entry's position, which then serves as the member's index, as its
 * bit in the reader's masks and as the way back to the field pointer. The order of the entries
 * therefore carries meaning.
 */
#pragma once

#include <array>
#include <string_view>

#include "monetisation/Placeholder.h"

// The members the ads configuration reader reads, with where each one goes. The known-member
// lists and the reader are both built from these tables, so they cannot drift apart.
namespace root_keys {

struct BoolKey {
  std::string_view key;
  bool AdType::*member;
};
struct IntKey {
  std::string_view key;
  int AdType::*member;
};
struct RecordKey {
  std::string_view key;
  AdType Placeholder::*member;
};

// Stands outside the tables because it is the only string member; it takes section index 0, and
// the records follow from 1.
inline constexpr std::string_view kName = "Name";

// Keep the written size equal to the number of entries: with too few, the rest would be empty
// names with null member pointers.
inline constexpr std::array<BoolKey, 19> kBoolKeys{{
    {"Enabled", &AdType::Enabled},
    {"DoubleAds", &AdType::DoubleAds},
    {"Adaptive", &AdType::Adaptive},
    {"Expandable", &AdType::Expandable},
    {"ShowOnLaunch", &AdType::ShowOnLaunch},
    {"ShowOnResume", &AdType::ShowOnResume},
    {"SDKEnableLogs", &AdType::SDKEnableLogs},
    {"SDKDoubleBannerAds", &AdType::SDKDoubleBannerAds},
    {"SDKEnableQualityControl", &AdType::SDKEnableQualityControl},
    {"SDKEnableFirebaseLogs", &AdType::SDKEnableFirebaseLogs},
    {"SDKTestMode", &AdType::SDKTestMode},
    {"SDKEnableNoInternetCheck", &AdType::SDKEnableNoInternetCheck},
    {"SDKEnableInAppReview", &AdType::SDKEnableInAppReview},
    {"LogAdRequests", &AdType::LogAdRequests},
    {"LogBannerAdData", &AdType::LogBannerAdData},
    {"SDKEnableAdBreak", &AdType::SDKEnableAdBreak},
    {"byPassCutomRateUsDialog", &AdType::byPassCutomRateUsDialog},
    {"SDKEnableForceUpdate", &AdType::SDKEnableForceUpdate},
    {"LogAFExtraEvents", &AdType::LogAFExtraEvents},
}};

// These take record indices 19 to 27, after the bool members. The 28 members share one 32-bit
// mask, so the two tables together may not grow past 32.
inline constexpr std::array<IntKey, 9> kIntKeys{{
    {"Network", &AdType::Network},
    {"StartFromSession", &AdType::StartFromSession},
    {"LaunchOpenAdSessionNumber", &AdType::LaunchOpenAdSessionNumber},
    {"ResumeOpenAdSessionNumber", &AdType::ResumeOpenAdSessionNumber},
    {"SDK_adTimerInter", &AdType::SDK_adTimerInter},
    {"SDKmaxWaitToShowOpenAd", &AdType::SDKmaxWaitToShowOpenAd},
    {"UserReviewLevelNo", &AdType::UserReviewLevelNo},
    {"SDKAdBreakTimer", &AdType::SDKAdBreakTimer},
    {"SDKAdsCounterForTracking", &AdType::SDKAdsCounterForTracking},
}};

// Swapping two middle entries still compiles but changes which null bit each record owns. The
// reader casts those bits to eight, which leaves room for one more record.
inline constexpr std::array<RecordKey, 7> kRecordKeys{{
    {"Inter", &Placeholder::Inter},
    {"RV", &Placeholder::RV},
    {"SimpleBanner", &Placeholder::SimpleBanner},
    {"MedRect", &Placeholder::MedRect},
    {"OpenAd", &Placeholder::OpenAd},
    {"RVInter", &Placeholder::RVInter},
    {"Config", &Placeholder::Config},
}};
// Placeholder::nullRecords numbers its bits in this order.
static_assert(kRecordKeys[0].member == &Placeholder::Inter);
static_assert(kRecordKeys[6].member == &Placeholder::Config);

}  // namespace root_keys
