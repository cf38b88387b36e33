/*
 * Turns the command line into options and returns the status of the one backend they select.
 */
#include "app/Options.h"

int main(int argc, char** argv) {
    trilane::Options o;
    if (const auto status = trilane::ParseCommandLine(argc, argv, o)) return *status;
#ifdef __EMSCRIPTEN__
    return trilane::RunInBrowser(o);
#else
    // A screenshot or render benchmark needs a GL context, so either one overrides headless.
    const bool window = !o.headless || !o.screenshot.empty() || o.benchRender;
    return window ? trilane::RunWindowed(o) : trilane::RunHeadless(o);
#endif
}
