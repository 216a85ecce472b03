#pragma once
// Takes hold of the lobby's objects and widgets by name (or path "a/b") when the controller starts,
// hidden ones included. A missing one is a data error naming the scene and the object (the run stops
// at the end of the frame) and leaves its field empty, which every menu treats as nothing to do.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Binding.h"

#include <string_view>

class LobbyBinder {
public:
    explicit LobbyBinder(mg::Scene& scene) : m_Scene(scene) {}

    void Bind(mg::Ref<mg::GameObject>& field, std::string_view path) { field = mg::BindObject(m_Scene, path); }
    template <class T>
    void Bind(mg::Ref<T>& field, std::string_view path)
    {
        field = mg::Bind<T>(m_Scene, path);
    }

private:
    mg::Scene& m_Scene;
};
