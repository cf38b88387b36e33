/*
 * Turns the exception being handled into one logged error line, made of the callback's kind, its
 * subject and the thrown text.
 */
#include "platform/core/ExceptionGuard.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace trilane {
namespace {

std::string CurrentExceptionText() {
    try {
        // Rethrows the current exception to learn its type; with none being handled this would end
        // in std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// A null subject fails both casts and gets the last text.
std::string Describe(const Object* subject) {
    if (const auto* c = dynamic_cast<const Component*>(subject))
        return std::string(c->typeName()) + " on \"" + c->name() + "\"";
    if (const auto* go = dynamic_cast<const GameObject*>(subject)) return "\"" + go->name() + "\"";
    return "a destroyed object";
}

}  // namespace

void LogCallbackFailure(std::string_view kind, std::string_view subject) {
    std::string message(kind);
    if (!subject.empty()) message.append(" of ").append(subject);
    message.append(" failed: ").append(CurrentExceptionText());
    Debug::LogError(message);
}

void LogCallbackFailure(std::string_view kind, const Object* subject) {
    // The temporary string outlives the call, so the view stays valid.
    LogCallbackFailure(kind, std::string_view(Describe(subject)));
}

}  // namespace trilane
