/*
 * Replaces the platform's log and text resources with versions held in memory: a test fills the
 * texts before the code under test runs and reads the recorded lines afterwards.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Logger.h"
#include "platform/Resources.h"

// A log that keeps its lines as "level: text".
class RecordingLogger : public platform::Logger {
 public:
  void info(std::string_view text) override { lines.push_back("info: " + std::string(text)); }
  void warning(std::string_view text) override { lines.push_back("warning: " + std::string(text)); }
  void error(std::string_view text) override { lines.push_back("error: " + std::string(text)); }
  std::vector<std::string> lines;
};

// Text resources held in memory.
class MapResources : public platform::Resources {
 public:
  // An unknown path gives nullopt, while an empty text in the map comes back as a present, empty
  // string.
  std::optional<std::string> loadText(const std::string& path) override {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> texts;
};
