/*
 * Runs the layered music and carries the saved volume levels into the mixer. Awake claims the
 * class-wide slot and sets the hooks through which other code reaches the stems; Start then
 * settles the levels and begins the first restart. SetStem only stores a clip, RestartAllStems
 * hands it to the source, and UpdateVolumes fades the layers by speed ratio, so a new clip stays
 * unheard until a restart.
 */
#include "game/audio/MusicPlayer.h"

#include "game/audio/VolumeLevels.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace trilane {

MusicPlayer* MusicPlayer::s_Instance = nullptr;

void MusicPlayer::Stem::Fields(FieldVisitor& v) {
    v("source", source);
    v("clip", clip);
    v("startingSpeedRatio", startingSpeedRatio);
}

void MusicPlayer::Fields(FieldVisitor& v) {
    v("mixer", mixer);
    v("stems", stems);
    v("maxVolume", maxVolume);
}

void MusicPlayer::Awake() {
    if (s_Instance && s_Instance != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    Application::SetTargetFrameRate(k_TargetFrameRate);
    AudioListener::pause = false;
    SceneManager::DontDestroyOnLoad(gameObject());
    SetHooks();
}

void MusicPlayer::Start() {
    // Keeps a second copy, which Awake has marked for destruction, from touching the levels or
    // starting its own stems.
    if (s_Instance != this) return;
    SyncVolumesWithPlayerData();
    StartCoroutine(RestartAllStems());
}

void MusicPlayer::OnDestroy() {
    // A copy that lost the slot must leave here, or its end would clear the slot and the hooks of
    // the player still in use.
    if (s_Instance != this) return;
    s_Instance = nullptr;
    ClearHooks();
}

AudioMixer* MusicPlayer::Mixer() const { return mixer ? mixer.get() : AudioMixer::main().get(); }

void MusicPlayer::SyncVolumesWithPlayerData() {
    PlayerData::Create();
    PlayerData* data = PlayerData::instance();
    AudioMixer* levels = Mixer();
    if (!data || !levels) return;
    // The master level alone decides for all the levels: while it is at or below k_UnsetVolume,
    // the record counts as never filled.
    if (data->masterVolume > PlayerData::k_UnsetVolume) {
        for (const VolumeLevel& level : k_VolumeLevels) levels->SetFloat(level.parameter, data->*level.saved);
        return;
    }
    // First launch: the mixer's authored levels become the player's.
    for (const VolumeLevel& level : k_VolumeLevels) levels->GetFloat(level.parameter, &(data->*level.saved));
    data->Save();
}

std::shared_ptr<AudioClip> MusicPlayer::GetStem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= stems.size()) return nullptr;
    return stems[static_cast<size_t>(index)].clip;
}

void MusicPlayer::SetStem(int index, std::shared_ptr<AudioClip> clip) {
    if (index < 0 || static_cast<size_t>(index) >= stems.size()) {
        Debug::LogError("Trying to set an undefined stem");
        return;
    }
    stems[static_cast<size_t>(index)].clip = std::move(clip);
}

Routine MusicPlayer::RestartAllStems() {
    // The wait below can outlast the component, so the rest of the routine goes through this
    // reference and stops if it has become null.
    Ref<MusicPlayer> self = this;
    for (Stem& stem : stems) {
        AudioSource* source = stem.source.get();
        if (!source) continue;
        source->clip = stem.clip;
        source->volume = 0;
        // A stem whose clip has not arrived stays quiet rather than complaining every restart.
        if (stem.clip)
            source->Play();
        else
            source->Stop();
    }
    co_await WaitForSeconds{k_RestartSilence};
    if (!self) co_return;
    for (Stem& stem : self->stems)
        if (AudioSource* source = stem.source.get())
            source->volume = stem.startingSpeedRatio <= 0 ? self->maxVolume : 0.0f;
}

void MusicPlayer::UpdateVolumes(float currentSpeedRatio) {
    const float step = k_FadeSpeed * Time::deltaTime();
    for (Stem& stem : stems) {
        AudioSource* source = stem.source.get();
        if (!source) continue;
        const float target = stem.startingSpeedRatio <= currentSpeedRatio ? maxVolume : 0.0f;
        source->volume = Mathf::MoveTowards(source->volume, target, step);
    }
}

// The hooks reach the player through the class-wide slot, so they never outlive it.
void MusicPlayer::SetHooks() {
    RunServices& hooks = RunServices::hooks();
    hooks.getStem = [](int index) { return s_Instance ? s_Instance->GetStem(index) : nullptr; };
    hooks.setStem = [](int index, std::shared_ptr<AudioClip> clip) {
        if (s_Instance) s_Instance->SetStem(index, std::move(clip));
    };
    hooks.restartAllStems = []() -> Routine { return s_Instance->RestartAllStems(); };
    hooks.updateVolumes = [](float ratio) {
        if (s_Instance) s_Instance->UpdateVolumes(ratio);
    };
}

void MusicPlayer::ClearHooks() {
    RunServices& hooks = RunServices::hooks();
    hooks.getStem = nullptr;
    hooks.setStem = nullptr;
    hooks.restartAllStems = nullptr;
    hooks.updateVolumes = nullptr;
}

}  // namespace trilane
