#pragma once
// The settings popup: a slider for each of the mixer's three levels (master, music, sound
// effects) and a button that erases the player's progress after a confirmation.
//
// A slider at v (0..1) is the level (1 - v) * -80 dB, so 1 is full level and 0 silence; a
// level of d dB shows the slider at d / 80 + 1 (levels above 0 dB show it full). Moving a slider
// sets the mixer's level and the player data's field at once; the save file is written only
// when the popup closes (or by any other save), so leaving the app with the popup open keeps the
// level last saved. Opening the popup reads the levels from the mixer and never writes them.
// Main thread only.
#include <array>
#include <memory>

#include "game/audio/VolumeLevels.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

namespace trilane {

class DataDeleteConfirmation;
class LoadoutState;

class SettingPopup : public Component {
    TRILANE_COMPONENT(SettingPopup)
public:
    static constexpr float k_MinVolume = -80.0f;  // decibels of a slider at 0
    static constexpr const char* k_MasterVolumeFloatName = k_VolumeLevels[0].parameter;
    static constexpr const char* k_MusicVolumeFloatName = k_VolumeLevels[1].parameter;
    static constexpr const char* k_MasterSFXVolumeFloatName = k_VolumeLevels[2].parameter;

    std::shared_ptr<AudioMixer> mixer;                       // whose levels are set; null = AudioMixer::main()
    Ref<Slider> masterSlider, musicSlider, masterSFXSlider;  // value 0..1 each
    Ref<LoadoutState> loadoutState;                          // refreshed after a reset; null where there is no loadout
    Ref<DataDeleteConfirmation> confirmationPopup;

    // The level in decibels of a slider value, and the slider value that shows a level.
    static float SliderToVolume(float value);
    static float VolumeToSlider(float dB);

    void Fields(FieldVisitor& v) override;

    // Shows the popup with the sliders at the mixer's levels.
    void Open();
    // Saves the player data, then hides the popup.
    void Close();
    // Reads the three levels from the mixer and sets the sliders to them without notifying.
    void UpdateUI();
    // Opens the confirmation dialog for the reset, on behalf of loadoutState.
    void DeleteData();

    // Bound to the sliders: value 0..1.
    void MasterVolumeChangeValue(float value);
    void MusicVolumeChangeValue(float value);
    void MasterSFXVolumeChangeValue(float value);

    // The levels last read or set, in decibels.
    float masterVolume() const { return m_MasterVolume; }
    float musicVolume() const { return m_MusicVolume; }
    float masterSFXVolume() const { return m_MasterSFXVolume; }

private:
    // Each slider beside the level it shows, in the order of k_VolumeLevels.
    struct Level {
        Ref<Slider> SettingPopup::*slider;
        float SettingPopup::*dB;
    };
    static const std::array<Level, 3> k_Levels;

    AudioMixer* Mixer() const;
    void ChangeValue(size_t level, float value);

    float m_MasterVolume = 0, m_MusicVolume = 0, m_MasterSFXVolume = 0;
};

}  // namespace trilane
