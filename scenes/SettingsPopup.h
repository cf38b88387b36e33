#pragma once
// The settings popup that any screen can open: a panel titled "SETTINGS" with a labelled slider
// for the master, music and sound-effects volumes, a "DELETE DATA" button and a close button,
// and over it the dialog that asks before the progress is erased. Both hide behind a shade that
// keeps the screen under them from being pressed. Laid out for portrait phones from 9:16 to
// 9:19.5; the panels keep their size, centred.
#include "platform/core/Math.h"

namespace trilane {

class Button;
class LoadoutState;
class PackagePictures;
class SettingPopup;
class Transform;

// Builds the popup and its confirmation dialog (both hidden) as the last children of canvasRoot,
// so they lie over the rest of the canvas, and wires their buttons and sliders. loadout, when
// given, is refreshed after a reset. pictures, when given, brings the sliders' knobs. Returns the
// popup.
SettingPopup* BuildSettingsPopup(Transform* canvasRoot, LoadoutState* loadout = nullptr,
                                 PackagePictures* pictures = nullptr);

// A square button with a gear on it, pinned like Label, that opens popup. The popup and its
// dialog move to the end of their parent, so that they still lie over everything, the gear
// included. pictures, when given, brings the gear's picture.
Button* BuildSettingsButton(Transform* parent, Vector2 anchor, Vector2 position, float size, SettingPopup* popup,
                            PackagePictures* pictures = nullptr);

}  // namespace trilane
