/*
 * Keeps the program-wide settings in one file-local state object that the static methods read and
 * change. The two folder paths are worked out on first request and then cached, unless a setter
 * has supplied them earlier. Links pass an address check before they reach either the installed
 * opener or SDL.
 */
#include "platform/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"

namespace trilane {
namespace {

struct AppState {
    // Empty means not worked out yet, for this path and the next; the getters test for it.
    std::string dataPath;
    std::string streamingPath;
    bool quitting = false;
    bool headless = false;
    int targetFrameRate = -1;
    Application::URLOpener opener;
} g_App;

bool DefaultOpener(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogError(std::string("Could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    const size_t hostStart = url.find("//") + 2;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Control characters and spaces have no place in an address handed to the system.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

}  // namespace

const std::string& Application::persistentDataPath() {
    if (g_App.dataPath.empty()) {
        // SDL allocates this string, so it is copied and then released with SDL_free. On null the
        // relative ./data is used.
        char* pref = SDL_GetPrefPath("Trilane", "Trilane");
        g_App.dataPath = pref ? pref : "./data";
        if (pref) SDL_free(pref);
        while (g_App.dataPath.size() > 1 && g_App.dataPath.back() == '/') g_App.dataPath.pop_back();
        FileSystem::CreateDirectories(g_App.dataPath);
    }
    return g_App.dataPath;
}

// Trailing slashes are dropped, but a lone "/" is kept. An empty path makes the next
// persistentDataPath call choose the default again.
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    g_App.dataPath = std::move(path);
    FileSystem::CreateDirectories(g_App.dataPath);
}

const std::string& Application::streamingAssetsPath() {
    if (g_App.streamingPath.empty()) {
        char* base = SDL_GetBasePath();
        // Without a base path from SDL, the folder is looked for under the working directory.
        g_App.streamingPath = FileSystem::Join(base ? base : "./", "StreamingAssets");
        if (base) SDL_free(base);
    }
    return g_App.streamingPath;
}

void Application::SetStreamingAssetsPath(std::string path) { g_App.streamingPath = std::move(path); }

const char* Application::platformName() {
#if defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}

void Application::Quit() { g_App.quitting = true; }
bool Application::isQuitting() { return g_App.quitting; }
void Application::ClearQuit() { g_App.quitting = false; }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("Refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // A replacement opener therefore sees only addresses that passed the check. Setting an empty
    // function brings DefaultOpener back.
    return g_App.opener ? g_App.opener(url) : DefaultOpener(url);
}

void Application::SetURLOpener(URLOpener opener) { g_App.opener = std::move(opener); }

bool Application::isHeadless() { return g_App.headless; }
void Application::SetHeadless(bool headless) { g_App.headless = headless; }

int Application::targetFrameRate() { return g_App.targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    // 0 and -5 are both stored as -1, while 60 stays 60, so readers have one value for "no limit".
    g_App.targetFrameRate = framesPerSecond < 1 ? -1 : framesPerSecond;
}

}  // namespace trilane
