#include "game/flow/CoroutineHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace trilane {

Ref<CoroutineHandler> CoroutineHandler::m_Instance;

CoroutineHandler* CoroutineHandler::instance() {
    if (!m_Instance) {
        GameObject* go = GameObject::Create("CoroutineHandler");
        SceneManager::DontDestroyOnLoad(go);
        m_Instance = go->AddComponent<CoroutineHandler>();
    }
    return m_Instance.get();
}

Coroutine CoroutineHandler::StartStaticCoroutine(Routine routine) {
    return instance()->StartCoroutine(std::move(routine));
}

void CoroutineHandler::OnDisable() {
    if (CoroutineHandler* handler = m_Instance.get()) {
        Destroy(handler->gameObject());
        // The object lives until the end of the frame; a request before then gets a new one.
        m_Instance.Reset();
    }
}

}  // namespace trilane
