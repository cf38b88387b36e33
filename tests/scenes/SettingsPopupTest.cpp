// The settings popup on the loadout of the shipped game, worked as a player works it: the mouse
// (touch 0) through the window's own event path taps the gear, drags the sliders and taps the
// popup's and the dialog's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/audio/DataDeleteConfirmation.h"
#include "game/audio/SettingPopup.h"
#include "game/character/Character.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"
#include "platform/MouseEvents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

using CT = Consumable::ConsumableType;

// A player well into the game, with the three levels set on an earlier launch.
class SettingsPopupTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PlayerData::Create();
        PlayerData& d = data();
        d.coins = 500;
        d.premium = 20;
        d.characters = {"White Cat", "Ginger Fox"};
        d.usedCharacter = 1;
        d.themes = {"Day", "Night"};
        d.usedTheme = 1;
        d.consumables = {{CT::COIN_MAG, 3}};
        d.highscores = {{"Ann", 900}};
        d.previousName = "Ann";
        d.licenceAccepted = true;
        d.masterVolume = -10;
        d.musicVolume = -20;
        d.masterSFXVolume = -30;
        d.ftueLevel = 2;
        d.rank = 3;
        d.Save();
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
        loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
        ASSERT_NE(loadout, nullptr);
        ASSERT_LT(FramesUntilLoaded(), 30);
        for (int i = 0; i < 40 && !loadout->previewCharacter(); ++i) Frames(1);
        ASSERT_NE(loadout->previewCharacter(), nullptr);
        Frames(1);
        popup = FindObjectOfType<SettingPopup>(true);
        ASSERT_NE(popup, nullptr);
        dialog = popup->confirmationPopup.get();
        ASSERT_NE(dialog, nullptr);
    }

    static PlayerData& data() { return *PlayerData::instance(); }
    std::vector<uint8_t> SavedBytes() const { return WrittenFileBytes(dataDir / "save.bin"); }
    SaveContents Saved() const {
        SaveFormat::Result saved = SaveFormat::Parse(SavedBytes());
        EXPECT_TRUE(saved.ok) << saved.error.Describe();
        return std::move(saved.contents);
    }
    static float Level(const char* parameter) {
        float dB = 1000;
        EXPECT_TRUE(AudioMixer::main()->GetFloat(parameter, &dB)) << parameter;
        return dB;
    }
    Button* Named(const Component* under, const char* path) const {
        Transform* found = under->transform()->Find(path);
        return found ? found->gameObject()->GetComponent<Button>() : nullptr;
    }
    Button* gear() const { return Named(loadout->inventoryCanvas.get(), "Settings"); }
    Button* popupButton(const char* name) const { return Named(popup, (std::string("Panel/") + name).c_str()); }
    Button* dialogButton(const char* name) const { return Named(dialog, (std::string("Panel/") + name).c_str()); }
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // A canvas point of component's rectangle (0..1 across it) in screen pixels.
    static Vector2 At(const Component* component, Vector2 fraction = {0.5f, 0.5f}) {
        const RectTransform* rect = UI::RectOf(component);
        const Rect r = rect->worldRect();
        return rect->canvas()->CanvasToScreen(Vector2(r.x + r.width * fraction.x, r.y + r.height * fraction.y));
    }
    // The mouse as the window hands it over, a frame after each event.
    void Mouse(Uint32 type, Vector2 at) {
        m_Events.Handle(MouseEvent(type, static_cast<int>(at.x), Screen::height() - static_cast<int>(at.y)));
        Frames(1);
    }
    void Tap(Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }
    void Tap(const Component* c) {
        ASSERT_TRUE(Shown(c));
        Tap(At(c));
    }
    // Grabs the slider's knob off its centre and drags it, in a few moves, to value (0..1 along
    // the slider).
    void Drag(const Slider* slider, float value) {
        const Vector2 grip = At(slider->handleRect.get(), {0.8f, 0.5f}) - At(slider->handleRect.get());
        const Vector2 from = At(slider->handleRect.get()) + grip, to = At(slider, {value, 0.5f}) + grip;
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int step = 1; step <= 4; ++step) Mouse(SDL_MOUSEMOTION, from + (to - from) * (step / 4.0f));
        Mouse(SDL_MOUSEBUTTONUP, to);
    }

    LoadoutState* loadout = nullptr;
    SettingPopup* popup = nullptr;
    DataDeleteConfirmation* dialog = nullptr;

private:
    WindowEvents m_Events{nullptr};
};

TEST(SettingPopupLevels, SliderValuesAndDecibelsConvertBothWays) {
    const struct { float value, dB; } cases[] = {{1, 0}, {0.75f, -20}, {0.5f, -40}, {0.25f, -60}, {0, -80}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SettingPopup::SliderToVolume(c.value), c.dB) << c.value;
        EXPECT_FLOAT_EQ(SettingPopup::VolumeToSlider(c.dB), c.value) << c.dB;
    }
    EXPECT_FALSE(std::signbit(SettingPopup::SliderToVolume(1))) << "a full slider saves -0 dB";
}

// The sliders open at the mixer's levels; opening reads them and writes nothing, so a level above
// full scale (the slider's end) stays as it is.
TEST_F(SettingsPopupTest, TheGearOpensTheSlidersAtTheMixersLevels) {
    EXPECT_FLOAT_EQ(Level("MusicVolume"), -20) << "the music player restores the saved levels";
    const struct { float dB, slider; } cases[] = {{-20, 0.75f}, {0, 1}, {-80, 0}, {-50, 0.375f}, {6, 1}};
    for (const auto& c : cases) {
        AudioMixer::main()->SetFloat("MusicVolume", c.dB);
        Tap(gear());
        ASSERT_TRUE(Shown(popup));
        EXPECT_FLOAT_EQ(popup->musicSlider->value(), c.slider) << c.dB << " dB";
        EXPECT_FLOAT_EQ(popup->masterSlider->value(), 0.875f);
        EXPECT_FLOAT_EQ(popup->masterSFXSlider->value(), 0.625f);
        EXPECT_FLOAT_EQ(Level("MusicVolume"), c.dB);
        Tap(popupButton("Close"));
        EXPECT_FALSE(Shown(popup));
    }
}

// While the popup is up nothing of the loadout behind it can be pressed, and while the dialog is
// up nothing of the popup.
TEST_F(SettingsPopupTest, ThePopupAndItsDialogKeepTheButtonsBehindThemFromBeingPressed) {
    const Vector2 go = At(loadout->runButton.get()), missions = At(loadout->missionButton.get()), settings = At(gear());
    ASSERT_TRUE(loadout->runButton->IsInteractable());
    Tap(gear());
    for (const Vector2 spot : {go, missions, settings}) EXPECT_FALSE(EventSystem::IsPointerOverInteractable(spot));
    Tap(go);
    Tap(missions);
    EXPECT_EQ(GameManager::instance()->topState(), loadout);
    EXPECT_FALSE(loadout->missionPopup->activeInHierarchy());
    Tap(popupButton("DeleteData"));
    ASSERT_TRUE(Shown(dialog));
    Tap(At(popupButton("Close")));
    Tap(At(popup->musicSlider.get(), {0.1f, 0.5f}));
    EXPECT_TRUE(Shown(popup));
    EXPECT_FLOAT_EQ(popup->musicSlider->value(), 0.75f);
    Tap(dialogButton("Deny"));
    Tap(popupButton("Close"));
    Tap(go);
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Game");
}

// A slider reaches the mixer and the player's record at once; the file gets it only when the
// popup closes, so leaving the game with the popup open keeps the level saved last.
TEST_F(SettingsPopupTest, ADraggedSliderIsHeardAtOnceAndSavedOnlyWhenThePopupCloses) {
    Tap(gear());
    Drag(popup->musicSlider.get(), 1.05f);  // past the end, as a finger overshoots
    EXPECT_FLOAT_EQ(Level("MusicVolume"), 0);
    // From the end, where the knob stands out past the slider.
    Drag(popup->musicSlider.get(), 0.5f);
    EXPECT_NEAR(popup->musicSlider->value(), 0.5f, 0.01f);
    EXPECT_NEAR(Level("MusicVolume"), -40, 0.5f);
    EXPECT_NEAR(data().musicVolume, -40, 0.5f);
    EXPECT_NEAR(popup->musicVolume(), -40, 0.5f);
    Drag(popup->masterSFXSlider.get(), 0);
    EXPECT_FLOAT_EQ(Level("MasterSFXVolume"), -80);
    EXPECT_FLOAT_EQ(Level("MasterVolume"), -10) << "only the dragged sliders move";
    EXPECT_EQ(Saved().musicVolume, -20);
    EXPECT_EQ(Saved().masterSFXVolume, -30);

    Tap(popupButton("Close"));
    EXPECT_NEAR(*Saved().musicVolume, -40, 0.5f);
    EXPECT_EQ(Saved().masterSFXVolume, -80);
    EXPECT_EQ(Saved().masterVolume, -10);
}

TEST_F(SettingsPopupTest, TheNextStartRestoresTheLevelSavedLastWhenThePopupWasLeftOpen) {
    Tap(gear());
    Drag(popup->musicSlider.get(), 1.05f);  // past the end, as a finger overshoots
    EXPECT_FLOAT_EQ(Level("MusicVolume"), 0);
    // The app goes away with the popup open; the next start reads the file afresh.
    Engine::Get().Reset();
    PlayerData::DestroyInstance();
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    Frames(2);
    EXPECT_FLOAT_EQ(Level("MusicVolume"), -20);
    EXPECT_EQ(data().musicVolume, -20);
}

// Confirming the reset puts the new save on the loadout at once: balances, the default character
// and theme, no power-up chooser and no power-up chosen, so the next run starts without one and
// without complaint. The high scores, the name, the licence and the volumes (even one not closed
// yet) stay.
TEST_F(SettingsPopupTest, ConfirmingTheResetShowsTheNewSaveAndKeepsLicenceScoresAndVolumes) {
    loadout->ChangeConsumable(1);
    ASSERT_EQ(loadout->powerupToUse(), CT::COIN_MAG);
    ASSERT_EQ(loadout->charNameDisplay->text, "Ginger Fox");
    Tap(gear());
    Drag(popup->masterSlider.get(), 0.5f);
    Tap(popupButton("DeleteData"));
    ASSERT_TRUE(Shown(dialog));
    Tap(dialogButton("Confirm"));
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(Shown(popup)) << "the settings stay open after the reset";
    for (int i = 0; i < 40 && loadout->charNameDisplay->text != "White Cat"; ++i) Frames(1);

    EXPECT_EQ(loadout->coinCounter->text, "0");
    EXPECT_EQ(loadout->premiumCounter->text, "0");
    EXPECT_EQ(loadout->charNameDisplay->text, "White Cat");
    EXPECT_EQ(loadout->previewCharacter()->GetComponent<Character>()->characterName, "White Cat");
    EXPECT_EQ(loadout->themeNameDisplay->text, "Day");
    EXPECT_FALSE(Shown(loadout->charSelect.get()));
    EXPECT_FALSE(Shown(loadout->themeSelect.get()));
    EXPECT_FALSE(Shown(loadout->powerupSelect.get()));
    EXPECT_EQ(loadout->powerupToUse(), CT::NONE);

    const SaveContents saved = Saved();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.characters, std::vector<std::string>{"White Cat"});
    EXPECT_EQ(saved.themes, std::vector<std::string>{"Day"});
    EXPECT_TRUE(saved.consumables.empty());
    EXPECT_EQ(saved.missions.size(), 2u);
    EXPECT_EQ(saved.ftueLevel, 0);
    EXPECT_EQ(saved.rank, 0);
    EXPECT_EQ(saved.licenceAccepted, true);
    EXPECT_EQ(saved.previousName, "Ann");
    ASSERT_EQ(saved.highscores.size(), 1u);
    EXPECT_EQ(saved.highscores[0].score, 900);
    EXPECT_NEAR(*saved.masterVolume, -40, 0.5f);
    EXPECT_EQ(saved.musicVolume, -20);
    EXPECT_EQ(saved.masterSFXVolume, -30);

    Tap(popupButton("Close"));
    Tap(loadout->runButton.get());
    EXPECT_EQ(GameManager::instance()->topState()->GetName(), "Game");
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(log.Contains("cannot be handed to the run"));
}

TEST_F(SettingsPopupTest, DenyingTheResetChangesNothing) {
    const std::vector<uint8_t> before = SavedBytes();
    Tap(gear());
    Tap(popupButton("DeleteData"));
    Tap(dialogButton("Deny"));
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_EQ(data().coins, 500);
    EXPECT_EQ(data().characters.size(), 2u);
    EXPECT_EQ(loadout->coinCounter->text, "500");
    EXPECT_EQ(loadout->charNameDisplay->text, "Ginger Fox");
}

}  // namespace
}  // namespace trilane::test
