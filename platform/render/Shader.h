#pragma once
// Values every shader can read, by name: "_CurveStrength" (the world bend) and "_BlinkingValue"
// (the hit blink of the character), and whatever else content uses. A process-wide table; names
// keep their id for the life of the process, values survive scene loads (and Engine::Reset).
// Main thread only. Only the first use of a name allocates; setting and getting do not.
#include <string_view>

namespace trilane {

class Shader {
public:
    // A stable id for the name, usable with the id overloads below.
    static int PropertyToID(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    // 0 for a name never set.
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
    // Name of an id, empty for an unknown id (for renderers binding uniforms and for debugging).
    static std::string_view PropertyName(int id);
    static int propertyCount();
    // Sets every value back to 0; ids stay. For tests and a fresh start.
    static void ResetGlobals();
};

}  // namespace trilane
