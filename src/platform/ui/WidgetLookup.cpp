/*
 * Finds objects by splitting a name or path into segments and comparing them from the last one
 * upwards through an object's parents. Lookups in scenes and below an object share this matcher
 * and the depth-first order; they differ in where the walk starts and in the object at which the
 * upward match must stop. The single lookups end at the first active match and keep the first
 * hidden one as a fallback. An object being destroyed is skipped with everything below it.
 */
#include "platform/ui/WidgetLookup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <charconv>
#include <string>

namespace mg {

namespace {

struct Pattern {
    // Views into the caller's text, which must outlive the pattern.
    std::vector<std::string_view> segments;
    bool anchored = false;
};

Pattern ParsePattern(std::string_view path)
{
    Pattern p;
    if (!path.empty() && path.front() == '/') {
        p.anchored = true;
        path.remove_prefix(1);
    }
    // "a/b" gives two segments and "a/" just one, as nothing is left after the slash; "a//b" keeps
    // an empty segment between them, which matches only an empty name.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        p.segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return p;
}

const std::vector<Transform*>& Siblings(const GameObject& o)
{
    const Transform* parent = o.GetTransform().Parent();
    return parent ? parent->Children() : o.GetScene().Roots();
}

bool SegmentMatches(const GameObject& o, std::string_view segment)
{
    // Only digits up to the end make an index: "#3" is the fourth live child, while "#3b" and a
    // lone "#" are compared as names.
    if (segment.size() > 1 && segment.front() == '#') {
        int index = -1;
        const auto [ptr, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), index);
        if (ec == std::errc() && ptr == segment.data() + segment.size())
            return LiveSiblingIndex(o) == index;
    }
    return o.Name() == segment;
}

bool Matches(const GameObject& o, const Pattern& p, const GameObject* stopAt)
{
    const GameObject* node = &o;
    // For "list/#3/lb_Name" this checks the object's name, its parent's index, then its
    // grandparent's name. Running out of parents, or reaching stopAt, with segments left is no
    // match.
    for (size_t i = p.segments.size(); i-- > 0;) {
        if (!node || node == stopAt || !SegmentMatches(*node, p.segments[i]))
            return false;
        const Transform* parent = node->GetTransform().Parent();
        node = parent ? &parent->Owner() : nullptr;
    }
    // By now node is the parent of whatever matched the first segment, so null means that one was
    // a root.
    return !p.anchored || node == nullptr;
}

struct Search {
    const Pattern& pattern;
    const GameObject* stopAt;
    GameObject* firstHidden = nullptr;

    // Depth first in hierarchy order; true once an active match is found (in `found`).
    bool Walk(const std::vector<Transform*>& level, GameObject*& found)
    {
        for (Transform* t : level) {
            GameObject& o = t->Owner();
            if (o.IsDestroyed())
                continue;
            // An object is tested before its children, and hidden ones are descended into as well,
            // since a hidden match still counts as the fallback.
            if (Matches(o, pattern, stopAt)) {
                if (o.ActiveInHierarchy()) {
                    found = &o;
                    return true;
                }
                if (!firstHidden)
                    firstHidden = &o;
            }
            if (Walk(t->Children(), found))
                return true;
        }
        return false;
    }

    void Collect(const std::vector<Transform*>& level, std::vector<GameObject*>& all) const
    {
        for (Transform* t : level) {
            GameObject& o = t->Owner();
            if (o.IsDestroyed())
                continue;
            if (Matches(o, pattern, stopAt))
                all.push_back(&o);
            Collect(t->Children(), all);
        }
    }
};

}  // namespace

int LiveSiblingIndex(const GameObject& object)
{
    int index = 0;
    // With siblings A, B and C where B is being destroyed, C has index 1. The identity test comes
    // first, so an object being destroyed still gets a position itself.
    for (const Transform* t : Siblings(object)) {
        if (&t->Owner() == &object)
            return index;
        if (!t->Owner().IsDestroyed())
            ++index;
    }
    return -1;
}

GameObject* FindObject(const std::vector<Scene*>& scenes, std::string_view nameOrPath)
{
    const Pattern pattern = ParsePattern(nameOrPath);
    // Without segments the matching loop would not run, and an empty text would match the first
    // object met.
    if (pattern.segments.empty())
        return nullptr;
    GameObject* hidden = nullptr;
    for (Scene* scene : scenes) {
        if (!scene)
            continue;
        // Each scene gets a fresh search, so an active match in a later scene beats a hidden one
        // in an earlier scene.
        Search search{pattern, nullptr};
        GameObject* found = nullptr;
        if (search.Walk(scene->Roots(), found))
            return found;
        if (!hidden)
            hidden = search.firstHidden;
    }
    return hidden;
}

GameObject* FindObject(Scene& scene, std::string_view nameOrPath)
{
    return FindObject(std::vector<Scene*>{&scene}, nameOrPath);
}

GameObject* FindObjectBelow(GameObject& root, std::string_view nameOrPath)
{
    Pattern pattern = ParsePattern(nameOrPath);
    pattern.anchored = false;  // "/" means nothing below an object
    if (pattern.segments.empty())
        return nullptr;
    // With root as the stop, a path cannot name root itself: "root/child" finds nothing unless
    // another "root" lies below it.
    Search search{pattern, &root};
    GameObject* found = nullptr;
    if (search.Walk(root.GetTransform().Children(), found))
        return found;
    return search.firstHidden;
}

std::vector<GameObject*> FindObjectsBelow(GameObject& root, std::string_view nameOrPath)
{
    Pattern pattern = ParsePattern(nameOrPath);
    pattern.anchored = false;
    std::vector<GameObject*> all;
    if (!pattern.segments.empty())
        Search{pattern, &root}.Collect(root.GetTransform().Children(), all);
    return all;
}

}  // namespace mg
