/*
 * Lays out a single static page, a heading over one block of text, with a button at the bottom
 * that has the MainMenu load the title scene.
 */
#include "scenes/CreditsScene.h"

#include "game/frontend/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/TitleScene.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

const Color k_Background{0.1f, 0.12f, 0.18f, 1.0f};

// The pieces join into one string, so a line ends only where a \n stands.
constexpr const char* k_Credits =
    "Trilane is made by the Trilane team.\n"
    "\n"
    "It is built with free software:\n"
    "\n"
    "SDL2 and SDL2_mixer (zlib licence)\n"
    "Bullet Physics (zlib licence)\n"
    "nlohmann/json (MIT licence)\n"
    "GLM (MIT licence)\n"
    "libepoxy (MIT licence)\n"
    "stb (MIT licence / public domain)\n"
    "CLI11 (BSD 3-clause licence)\n"
    "Comfortaa font by Johan Aakerlund (SIL Open Font Licence 1.1)\n"
    "DejaVu fonts (Bitstream Vera licence)\n"
    "\n"
    "Thank you to all who wrote them.";

}  // namespace

void BuildCreditsScene(Scene&) {
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("CreditsCanvas");
    Transform* root = canvas->transform();
    GameObject* background = UI::CreateObject("Background", root);
    UI::CoverScreen(*UI::RectOf(background));
    background->AddComponent<Image>()->color = k_Background;
    Label("Heading", root, {0.5f, 1}, {0, -120}, {1000, 140}, 96)->text = "CREDITS";
    // The heading ends 260 units below the top, so the text starts 60 under it and may run to
    // 1420. On a canvas 1920 high the button's top is at 1650, which leaves 230 units to spare.
    Text* body = Label("Text", root, {0.5f, 1}, {0, -320}, {960, 1100}, 44, TextAnchor::UpperCenter);
    body->text = k_Credits;
    body->lineSpacing = 1.25f;
    Button* back = TextButton("Back", root, {0.5f, 0}, {0, 120}, {500, 150}, "BACK", 72);
    BindClick<MainMenu>(back, [](MainMenu& menu) { menu.LoadScene(k_TitleSceneName); });
}

}  // namespace trilane
