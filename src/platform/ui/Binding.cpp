/*
 * Finds objects by path and builds them from templates, turning each failure into a data error
 * that names the scene. After reporting, the functions still return null or false, so callers must
 * handle that result for the rest of the frame. The Bind templates in the header get their object
 * from BindObject or BindChildObject and come to ReportMissingComponent when the object is there
 * but the component is not. A layout has to be loaded before its objects can be bound.
 */
#include "platform/ui/Binding.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/ui/WidgetLookup.h"

namespace mg {

// Gives both the path that was asked for and the full path of the object it led to, since a short
// name may have matched an unexpected object.
void detail::ReportMissingComponent(const GameObject& object, std::string_view path, const char* type)
{
    ReportDataError(
        Str("scene '", object.GetScene().Name(), "': object '", path, "' (", object.Path(), ") has no ", type));
}

GameObject* BindObject(Scene& scene, std::string_view path)
{
    if (GameObject* o = FindObject(scene, path))
        return o;
    ReportDataError(Str("scene '", scene.Name(), "': no object '", path, "'"));
    return nullptr;
}

GameObject* BindChildObject(GameObject& parent, std::string_view path)
{
    // Collects the matches instead of stopping at the first, because that is the only way to
    // notice a repeated name. With three or more matches the error still names just the first two.
    const std::vector<GameObject*> found = FindObjectsBelow(parent, path);
    if (found.size() == 1)
        return found.front();
    if (found.empty())
        ReportDataError(
            Str("scene '", parent.GetScene().Name(), "': no object '", path, "' under '", parent.Path(), "'"));
    else
        ReportDataError(Str("scene '", parent.GetScene().Name(), "': '", path, "' under '", parent.Path(),
                            "' names two objects: '", found[0]->Path(), "' and '", found[1]->Path(), "'"));
    return nullptr;
}

bool LoadLayout(Scene& scene, std::string_view path)
{
    const ObjectTemplate* layout = Registry::Current().Get<Templates>().Load(path);
    if (!layout) {
        ReportDataError(Str("scene '", scene.Name(), "': layout '", path, "' is missing or broken"));
        return false;
    }
    // The null parent puts the layout at the top of the scene rather than below another object.
    layout->Build(scene, nullptr);
    return true;
}

GameObject* AddListRow(GameObject& list, std::string_view templatePath, std::string name)
{
    Scene& scene = list.GetScene();
    GameObject* row = scene.Instantiate(templatePath, &list.GetTransform());
    if (!row) {
        ReportDataError(
            Str("scene '", scene.Name(), "': list '", list.Path(), "': no row template '", templatePath, "'"));
        return nullptr;
    }
    // Overwrites whatever placement the template's root object was saved with, so every row starts
    // from the same transform under the list.
    Transform& t = row->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
    if (!name.empty())
        row->SetName(std::move(name));
    return row;
}

void ClearListRows(GameObject& list)
{
    Scene& scene = list.GetScene();
    // Loops over a copy of the child list, so a change Destroy makes to the real list cannot upset
    // the iteration.
    for (Transform* child : std::vector<Transform*>(list.GetTransform().Children()))
        scene.Destroy(child->Owner());
}

}  // namespace mg
