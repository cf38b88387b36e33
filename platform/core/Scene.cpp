/*
 * Scene's constructor and destructor live here because destroying m_Roots needs GameObject's full
 * type.
 */
#include "platform/core/Scene.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace trilane {

Scene::Scene(std::string name) : m_Name(std::move(name)) {}
Scene::~Scene() = default;

}  // namespace trilane
