/*
 * Relabels through the root's scene; with no root object, nothing happens.
 */
#include "lobby/LobbyCaptions.h"

#include "startup/Caption.h"

void LobbyCaptions::Relabel() const
{
    if (const mg::GameObject* root = RootObject().Get())
        Caption::RelabelAll(root->GetScene());
}
