/*
 * Ties the three volume sliders to the mixer and to the player's record. UpdateUI carries levels
 * from the mixer to the sliders, and ChangeValue carries a moved slider's value to the mixer and
 * the record; both find a level by its index in k_Levels and k_VolumeLevels.
 */
#include "game/audio/SettingPopup.h"

#include "game/audio/DataDeleteConfirmation.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/PlayerData.h"
#include "platform/core/GameObject.h"

namespace trilane {

// Entry i here must describe the same level as entry i of k_VolumeLevels, and the slider handlers
// pass 0, 1 and 2 by this order.
const std::array<SettingPopup::Level, 3> SettingPopup::k_Levels{{
    {&SettingPopup::masterSlider, &SettingPopup::m_MasterVolume},
    {&SettingPopup::musicSlider, &SettingPopup::m_MusicVolume},
    {&SettingPopup::masterSFXSlider, &SettingPopup::m_MasterSFXVolume},
}};

// (1 - value) * k_MinVolume, written so that a full slider is +0 dB rather than -0.
float SettingPopup::SliderToVolume(float value) { return k_MinVolume - value * k_MinVolume; }

// Undoes SliderToVolume: a slider at 0.25 gives 0.75 * k_MinVolume, which comes back as -0.75 + 1
// = 0.25.
float SettingPopup::VolumeToSlider(float dB) { return dB / -k_MinVolume + 1.0f; }

void SettingPopup::Fields(FieldVisitor& v) {
    v("mixer", mixer);
    v("masterSlider", masterSlider);
    v("musicSlider", musicSlider);
    v("masterSFXSlider", masterSFXSlider);
    v("loadoutState", loadoutState);
    v("confirmationPopup", confirmationPopup);
}

AudioMixer* SettingPopup::Mixer() const { return mixer ? mixer.get() : AudioMixer::main().get(); }

void SettingPopup::Open() {
    gameObject()->SetActive(true);
    UpdateUI();
}

void SettingPopup::Close() {
    // ChangeValue alters the record only in memory, so the new levels are saved once here rather
    // than at each slider movement.
    if (PlayerData* data = PlayerData::instance()) data->Save();
    gameObject()->SetActive(false);
}

void SettingPopup::UpdateUI() {
    const AudioMixer* levels = Mixer();
    for (size_t i = 0; i < k_Levels.size(); ++i) {
        float& dB = this->*k_Levels[i].dB;
        if (levels) levels->GetFloat(k_VolumeLevels[i].parameter, &dB);
        // Without notifying: showing a level above 0 dB must not turn it down to the slider's end.
        if (Slider* slider = (this->*k_Levels[i].slider).get()) slider->SetValueWithoutNotify(VolumeToSlider(dB));
    }
}

void SettingPopup::DeleteData() {
    if (DataDeleteConfirmation* dialog = confirmationPopup.get()) dialog->Open(loadoutState.get());
}

void SettingPopup::MasterVolumeChangeValue(float value) { ChangeValue(0, value); }
void SettingPopup::MusicVolumeChangeValue(float value) { ChangeValue(1, value); }
void SettingPopup::MasterSFXVolumeChangeValue(float value) { ChangeValue(2, value); }

void SettingPopup::ChangeValue(size_t level, float value) {
    const float dB = SliderToVolume(value);
    this->*k_Levels[level].dB = dB;
    if (AudioMixer* levels = Mixer()) levels->SetFloat(k_VolumeLevels[level].parameter, dB);
    if (PlayerData* data = PlayerData::instance()) data->*k_VolumeLevels[level].saved = dB;
}

}  // namespace trilane
