#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "monetisation/Placeholder.h"

// The whole ads configuration. A section the document leaves out is read with its defaults; a
// section written as null is kept empty, which the lookups treat as unreadable.
struct Root {
  using Section = std::optional<Placeholder>;

  Section Default{Placeholder{}};
  Section Menu{Placeholder{}};
  Section Selection{Placeholder{}};
  Section Selection1{Placeholder{}};
  Section Selection2{Placeholder{}};
  Section LevelComplete{Placeholder{}};
  Section LevelFailed{Placeholder{}};
  Section GamePlay{Placeholder{}};
  Section GamePlay1{Placeholder{}};
  Section AdBreak{Placeholder{}};
  Section Revive{Placeholder{}};
  Section Reward{Placeholder{}};
  Section SkipLevel{Placeholder{}};
  Section Shop{Placeholder{}};
  Section BannerAds{Placeholder{}};
  Section OpenAds{Placeholder{}};
  Section RVInters{Placeholder{}};
  Section Configs{Placeholder{}};

  struct SectionKey {
    std::string_view name;
    Section Root::*member;
  };
  // Document order: the fourteen placeholders in enumeration order, then the four formats.
  static constexpr std::array<SectionKey, 18> kSections{{
      {"Default", &Root::Default},
      {"Menu", &Root::Menu},
      {"Selection", &Root::Selection},
      {"Selection1", &Root::Selection1},
      {"Selection2", &Root::Selection2},
      {"LevelComplete", &Root::LevelComplete},
      {"LevelFailed", &Root::LevelFailed},
      {"GamePlay", &Root::GamePlay},
      {"GamePlay1", &Root::GamePlay1},
      {"AdBreak", &Root::AdBreak},
      {"Revive", &Root::Revive},
      {"Reward", &Root::Reward},
      {"SkipLevel", &Root::SkipLevel},
      {"Shop", &Root::Shop},
      {"BannerAds", &Root::BannerAds},
      {"OpenAds", &Root::OpenAds},
      {"RVInters", &Root::RVInters},
      {"Configs", &Root::Configs},
  }};

  bool operator==(const Root&) const = default;
};
