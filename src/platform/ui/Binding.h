#pragma once
// What controllers use at start to take hold of their widgets by object name or path (see
// WidgetLookup.h; hidden objects are found too, since most menus start hidden). A missing object or
// widget is a data error naming the scene and the object: the run stops with exit status 2 at the end
// of the frame, and the call returns null.
//
//   m_lbGold = mg::Bind<mg::Label>(scene, "m_lbGold");
//   m_btnStart = mg::Bind<mg::Button>(scene, "m_objBattleStartTab/btn_StartButton");
#include "platform/engine/GameObject.h"

#include <string>
#include <string_view>

namespace mg {

class Scene;

namespace detail {
template <class T>
const char* ComponentLabel()
{
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "the component asked for";
}
void ReportMissingComponent(const GameObject& object, std::string_view path, const char* type);
}  // namespace detail

GameObject* BindObject(Scene& scene, std::string_view path);
// Below `parent` only (a menu's widgets below its root, a list row's own labels), where the path must
// name one object: a second match is a data error naming the scene, `parent` and both matches, so a
// repeated name never binds whichever widget happens to be active.
GameObject* BindChildObject(GameObject& parent, std::string_view path);

template <class T>
T* Bind(Scene& scene, std::string_view path)
{
    GameObject* o = BindObject(scene, path);
    if (!o)
        return nullptr;
    if (T* c = o->GetComponent<T>())
        return c;
    detail::ReportMissingComponent(*o, path, detail::ComponentLabel<T>());
    return nullptr;
}

template <class T>
T* BindChild(GameObject& parent, std::string_view path)
{
    GameObject* o = BindChildObject(parent, path);
    if (!o)
        return nullptr;
    if (T* c = o->GetComponent<T>())
        return c;
    detail::ReportMissingComponent(*o, path, detail::ComponentLabel<T>());
    return nullptr;
}

// Builds a scene layout file (resources/<path>.json) into `scene`. False, as a data error naming the
// scene and the file, when it is missing or broken.
bool LoadLayout(Scene& scene, std::string_view path);

// A list row made from a template under `list` (a Grid's object, usually), at position 0 with no
// rotation and scale 1, renamed when `name` is given. Null, as a data error, when the template cannot
// be used.
GameObject* AddListRow(GameObject& list, std::string_view templatePath, std::string name = {});
// Destroys every row under `list`; they leave the grid and automation's "#N" at once.
void ClearListRows(GameObject& list);

}  // namespace mg
