#pragma once
// Registers every engine component and asset type with the package registries, so that content
// packages can name them:
//   components  BoxCollider, SphereCollider, MeshFilter, MeshRenderer, Camera, Animator,
//               Animation, ParticleSystem, AudioSource, InputRig and the interface widgets
//   assets      "Mesh"               MeshData arrays (see MeshData.h) -> render Mesh
//               "Material"           fields of Material ("mainTexture" names a Texture entry)
//               "Texture"            {"width", "height"} + blob of width*height*4 RGBA bytes
//               "Sprite"             either the same pixel layout as a Texture (a generated icon:
//                                    the sprite covers the whole picture), or Sprite fields
//               "AudioClip"          {"channels", "frequency"} + blob of interleaved int16
//                                    samples, or {"wav": true} + the bytes of a WAV file
//               "AnimationClip"      fields of AnimationClip
//               "AnimatorController" {"fields": parameters, states, transitions, defaultState,
//                                     "behaviours": [{"state", "type", "fields"}]}; behaviour
//                                    types are resolved by name (StateMachineBehaviour::Register),
//                                    an unknown one is logged and left out
// Call once at start-up (the game, the packer); calling again is harmless. Main thread only.
namespace trilane {

void RegisterPlatformTypes();

}  // namespace trilane
