#pragma once

#include <functional>
#include <map>
#include <string>

// Where the facade reaches Firebase (remote configuration and analytics). It keeps the calls in
// one place until analytics' FirebaseManager is wired in; until then events are dropped and the
// once-only guard of the app-open start-up lives here.
class FirebaseLink {
 public:
  using RemoteValuesFn = std::function<void(const std::map<std::string, std::string>&)>;

  void InitializeFirebase();
  // How often the facade asked for Firebase to start.
  int initializeRequests() const { return initializeRequests_; }
  // The one-time app-open start-up has not been triggered yet.
  bool canCallStartUpScene() const;
  void setCanCallStartUpScene(bool value);
  void setRemoteFunctions(RemoteValuesFn customRemoteValues, std::function<void()> pullGameLogic);

  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName,
                                        const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int parameterValue);

 private:
  int initializeRequests_ = 0;
  bool canCallStartUpScene_ = true;
  RemoteValuesFn customRemoteValues_;
  std::function<void()> pullGameLogic_;
};
