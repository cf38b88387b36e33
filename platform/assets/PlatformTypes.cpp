/*
 * Fills the component and asset registries and supplies the loaders that turn a package entry's
 * JSON and blob into an engine asset. Loaders for binary content check the described sizes against
 * the blob before building anything, and on bad input report through the load context and return
 * null. Textures and pixel sprites share one pixel reader. Animator controllers are made empty
 * first and filled by a second callback, which also attaches their behaviours.
 */
#include "platform/assets/PlatformTypes.h"

#include <cstring>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MeshData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace trilane {
namespace {

using nlohmann::json;

// TemplateBuilder looks up component types by name in this registry; a name it cannot add there is
// reported as unknown and the component is left out.
void RegisterComponents() {
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Animation>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<InputRig>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
}

// A missing key, a non-object and a value of another type all give 0, and so does 2.0, which JSON
// holds as a float. Callers require positive numbers, so these cases end in their ordinary error
// message.
int IntOf(const json& data, const char* key) {
    return data.is_object() && data.contains(key) && data[key].is_number_integer() ? data[key].get<int>() : 0;
}

// Nothing but a JSON true counts; 1 or "true" reads as false.
bool BoolOf(const json& data, const char* key) {
    return data.is_object() && data.contains(key) && data[key].is_boolean() && data[key].get<bool>();
}

std::shared_ptr<Asset> LoadMesh(AssetLoadContext& c) {
    MeshData data;
    std::string error;
    // Decode checks the description against the blob first, so a failed entry never gets as far as
    // a Mesh.
    if (!MeshData::Decode(c.data(), c.blob().data(), c.blob().size(), data, error)) {
        c.Error(error);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(data.positions);
    mesh->normals = std::move(data.normals);
    mesh->colors = std::move(data.colors);
    mesh->triangles.assign(data.indices.begin(), data.indices.end());
    mesh->Validate();
    mesh->RecalculateBounds();
    // The mesh is handed over last, when its arrays and bounds are already filled in.
    MeshUploads::Add(mesh);
    return mesh;
}

// Null (after reporting) unless the entry holds width x height RGBA pixels.
std::shared_ptr<Texture> TextureFromPixels(AssetLoadContext& c) {
    const int w = IntOf(c.data(), "width"), h = IntOf(c.data(), "height");
    // The sign tests come first because a negative int would turn into a huge size_t. Widening
    // before multiplying keeps the product out of int range limits. A 4 x 2 picture needs exactly
    // 4 * 2 * 4 = 32 bytes.
    if (w <= 0 || h <= 0 || c.blob().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        c.Error("a picture needs a positive \"width\" and \"height\" and width*height*4 bytes of RGBA pixels");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = c.entryName();
    texture->width = w;
    texture->height = h;
    texture->pixels = c.blob();
    texture->filterPoint = BoolOf(c.data(), "filterPoint");
    return texture;
}

std::shared_ptr<Asset> LoadTexture(AssetLoadContext& c) { return TextureFromPixels(c); }

std::shared_ptr<Asset> LoadSprite(AssetLoadContext& c) {
    // The blob alone selects the form: without one the data is read as Sprite fields, and with one
    // as width, height and pixels.
    if (c.blob().empty()) {
        auto sprite = std::make_shared<Sprite>();
        c.ReadFields(*sprite);
        return sprite;
    }
    std::shared_ptr<Texture> texture = TextureFromPixels(c);
    // TextureFromPixels has already reported the reason, so no second error is added.
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(c.entryName(), texture);
    sprite->textureName = c.entryName();
    return sprite;
}

std::shared_ptr<Asset> LoadAudioClip(AssetLoadContext& c) {
    // With "wav" set the blob goes to the WAV reader whole, and "channels" and "frequency" in the
    // JSON are not looked at.
    if (BoolOf(c.data(), "wav")) {
        auto clip = AudioClip::FromWav(c.entryName(), c.blob().data(), c.blob().size());
        if (!clip) c.Error("not a readable WAV file");
        return clip;
    }
    const int channels = IntOf(c.data(), "channels"), frequency = IntOf(c.data(), "frequency");
    // Counts samples over all channels, not frames: 8 bytes hold 4 samples, which is 2 stereo
    // frames.
    const size_t count = c.blob().size() / sizeof(int16_t);
    // The channel test must stand before the remainder, since 0 channels would divide by zero. In
    // stereo a frame is 4 bytes, so a 6-byte blob leaves 2 over and is refused. An empty blob
    // passes and gives a clip of zero frames.
    if ((channels != 1 && channels != 2) || frequency <= 0 || c.blob().size() % (2 * channels) != 0) {
        c.Error("a clip needs \"channels\" 1 or 2, a positive \"frequency\" and whole frames of int16 samples");
        return nullptr;
    }
    // The bytes are copied into int16 storage because a byte buffer does not promise the alignment
    // that reading it as int16 would need. The count test keeps memcpy from being given null
    // pointers for an empty blob.
    std::vector<int16_t> samples(count);
    if (count) std::memcpy(samples.data(), c.blob().data(), count * sizeof(int16_t));
    // Create takes the length in frames, whereas SetData below takes the total number of samples.
    // For 4 stereo samples these are 2 and 4.
    auto clip = AudioClip::Create(c.entryName(), static_cast<int>(count / channels), channels, frequency);
    if (count) clip->SetData(samples.data(), samples.size());
    return clip;
}

// Behaviours are not part of the controller's field list: each is made by its registered name
// and configured through its own Fields.
void AddBehaviours(AnimatorController& controller, AssetLoadContext& c) {
    const json& data = c.data();
    // The list is optional, so a controller without it is no error.
    if (!data.is_object() || !data.contains("behaviours")) return;
    if (!data["behaviours"].is_array()) return c.Error("\"behaviours\" must be a list");
    const JsonFieldReader::ErrorSink sink = [&c](const std::string& path, const std::string& message) {
        c.Error(path + ": " + message);
    };
    int index = 0;
    for (const json& b : data["behaviours"]) {
        // The index advances for skipped entries too, so the path in a message matches the
        // position in the JSON list.
        const std::string path = "behaviours/" + std::to_string(index++);
        if (!b.is_object() || !b.contains("state") || !b.contains("type") || !b["state"].is_string() ||
            !b["type"].is_string()) {
            c.Error(path + ": a behaviour names its \"state\" and \"type\"");
            continue;
        }
        std::unique_ptr<StateMachineBehaviour> behaviour = StateMachineBehaviour::Create(b["type"].get<std::string>());
        if (!behaviour) continue;  // Create said why
        // Missing "fields" is passed on as null, and the behaviour is still added. No resolver is
        // given to the reader here.
        const json* fields = b.contains("fields") ? &b["fields"] : nullptr;
        JsonFieldReader::Read(*behaviour, fields, path, nullptr, sink);
        // Ownership moves to the controller once the fields have been read, so behaviour is empty
        // after this line.
        controller.AddBehaviour(b["state"].get<std::string>(), std::move(behaviour));
    }
}

void RegisterAssets() {
    AssetRegistry::Register<Mesh>(MeshData::k_AssetType, LoadMesh);
    AssetRegistry::Register<Texture>("Texture", LoadTexture);
    AssetRegistry::Register<Sprite>("Sprite", LoadSprite);
    AssetRegistry::Register<AudioClip>("AudioClip", LoadAudioClip);
    AssetRegistry::RegisterData<Material>("Material");
    AssetRegistry::RegisterData<AnimationClip>("AnimationClip");
    AssetRegistry::Add(AssetRegistry::Entry{
        "AnimatorController",
        &typeid(AnimatorController),
        [](AssetLoadContext&) -> std::shared_ptr<Asset> { return std::make_shared<AnimatorController>(); },
        [](Asset& a, AssetLoadContext& c) {
            // The cast holds because the callback above makes nothing but an AnimatorController.
            auto& controller = static_cast<AnimatorController&>(a);
            // The order matters: the fields bring in the states that the behaviours name, and
            // Prepare runs last so that it sees both.
            c.ReadFields(controller);
            AddBehaviours(controller, c);
            controller.Prepare();
        },
        {}});
}

}  // namespace

void RegisterPlatformTypes() {
    RegisterComponents();
    RegisterAssets();
}

}  // namespace trilane
