/*
 * Runs the function if one is set, passing a thrown std::exception, or null for other types, to
 * the facade's LogException when one exists.
 */
#include "ads/GameCallback.h"

#include <exception>

#include "monetisation/Quillora.h"

void RunGameCallback(const std::function<void()>& callback, const std::string& failureLine) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    if (Quillora* facade = Quillora::Instance()) facade->LogException(&e, failureLine);
  } catch (...) {
    if (Quillora* facade = Quillora::Instance()) facade->LogException(nullptr, failureLine);
  }
}
