/*
 * Enters the rig into InputSystem's list on Awake and removes it on OnDestroy.
 */
#include "platform/input/InputRig.h"

#include "platform/input/InputSystem.h"

namespace trilane {

InputRig* InputRig::Find() { return InputSystem::Get().firstRig(); }

void InputRig::Awake() { InputSystem::Get().AddRig(this); }

void InputRig::OnDestroy() { InputSystem::Get().RemoveRig(this); }

}  // namespace trilane
