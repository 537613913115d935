// The game's analytics events and remote values, passed unchanged to the Firebase manager.
#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"

// No readiness test stands here, so whether an event can go out is left to the manager. The
// facade's internet check also sends its NoInternetConnection event through this method.
void Quillora::logEvent(const std::string& eventName) {
  firebase().logEvent(eventName);
}

void Quillora::logEventWithStringValueParameter(const std::string& eventName,
                                                const std::string& parameterName,
                                                const std::string& parameterValue) {
  firebase().logEventWithStringValueParameter(eventName, parameterName, parameterValue);
}

void Quillora::logEventWithIntValueParameter(const std::string& eventName,
                                             const std::string& parameterName, int parameterValue) {
  firebase().logEventWithIntValueParameter(eventName, parameterName, parameterValue);
}

// The fail reason is handed on with whichever status is given; the two are not compared here.
void Quillora::logLevelProgression(FirebaseManager::LevelStatus levelStatus,
                                   FirebaseManager::LevelType levelType, int LevelNumber,
                                   FirebaseManager::LevelFailReason levelFailReason) {
  firebase().logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
}

// Carries the enum name and the game's own text side by side; nothing here checks that they belong
// together.
void Quillora::logPowerUpUsage(FirebaseManager::PowerUpNames PowerUpNameStanderdized,
                               const std::string& powerUpNameAsPerGame) {
  firebase().logPowerUpUsage(PowerUpNameStanderdized, powerUpNameAsPerGame);
}

// The 64-bit type lets whole numbers above 2,147,483,647 through without narrowing. The default
// travels with the key, since the facade holds no fallback of its own.
std::int64_t Quillora::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  return firebase().getRemoteLong(key, DefaultValue);
}

bool Quillora::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  return firebase().getRemoteValuebool(key, DefaultValue);
}

double Quillora::getValueDouble(const std::string& key, double DefaultValue) {
  return firebase().getValueDouble(key, DefaultValue);
}

std::string Quillora::getValueString(const std::string& key, const std::string& DefaultValue) {
  return firebase().getValueString(key, DefaultValue);
}
