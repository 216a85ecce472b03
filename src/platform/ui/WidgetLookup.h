#pragma once
// Objects by name or path, as automation and controller bindings name them. NAME is an object name
// (anywhere in the scene) or a path of any depth matched against the end of the objects' paths
// ("m_objBattleStartTab/btn_StartButton"); "#N" stands for the N-th child of its parent, counting from 0
// (list rows: "list/#3/lb_Name"); a leading "/" anchors the path at a root. The first active match in
// hierarchy order wins; with none active, the first hidden one.
#include <string_view>
#include <vector>

namespace mg {

class GameObject;
class Scene;

GameObject* FindObject(const std::vector<Scene*>& scenes, std::string_view nameOrPath);
GameObject* FindObject(Scene& scene, std::string_view nameOrPath);
// Only among the descendants of `root`.
GameObject* FindObjectBelow(GameObject& root, std::string_view nameOrPath);
// Every match among the descendants of `root`, hidden ones too, in hierarchy order.
std::vector<GameObject*> FindObjectsBelow(GameObject& root, std::string_view nameOrPath);

// Index among the siblings that are not being destroyed.
int LiveSiblingIndex(const GameObject& object);

}  // namespace mg
