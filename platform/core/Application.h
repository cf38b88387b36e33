#pragma once
// Where files live, quitting, and opening links.
#include <functional>
#include <string>

namespace trilane {

class Application {
public:
    // The persistent data folder: --data-dir when given, else SDL's preference folder (created
    // on first use). Every file the program writes goes here.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Read-only content shipped with the game (the packages live under it).
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    // Platform folder name used under AssetBundles/ ("Linux", "Android").
    static const char* platformName();

    // Ends the program after the current frame; OnApplicationQuit runs first.
    static void Quit();
    static bool isQuitting();
    static void ClearQuit();

    // Opens an http or https address in the system's browser, without a shell. Anything else is
    // refused with a logged error. Returns whether the address was handed over.
    static bool OpenURL(const std::string& url);
    // Replaces the opener (tests, headless runs). The default is SDL_OpenURL.
    using URLOpener = std::function<bool(const std::string&)>;
    static void SetURLOpener(URLOpener opener);

    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Frames per second the windowed loop aims for; -1 (the default) or any value below 1 means
    // as fast as it can. Headless runs step a fixed time and ignore it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace trilane
