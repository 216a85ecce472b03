#pragma once
// MS-NRBF, the .NET binary serialization stream the save file uses.
//
//   Types.h     record and member kinds, Primitive values, MemberType
//   Document.h  Read(): bytes -> records and a resolved object graph (hostile input refused)
//   Graph.h     Write(): an object graph -> bytes laid out as BinaryFormatter does; ToGraph()
//
// Reading:
//   mg::nrbf::Document doc;
//   std::string error;
//   if (!mg::nrbf::Read(bytes, doc, error)) ...;
//   const Object* root = doc.Root();            // root->ClassName() == "SaveData"
//   const Value* v = root->Member("m_Account");  // v->AsObject(): references already resolved
//
// Writing:
//   Graph g;
//   auto def = ClassDef::Make("SaveData", "MyLib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
//   def->Add("m_nCount", MemberType::OfPrimitive(PrimitiveType::Int32));
//   ClassNode* root = g.NewClass(def);
//   root->values[0] = Slot::Of(Primitive::Int32(999));
//   g.SetRoot(Slot::Of(root));
//   Write(g, bytes, error);
//
// No game types here; the save-file binding lives in core/SaveCodec.h.
#include "core/nrbf/Document.h"
#include "core/nrbf/Graph.h"
#include "core/nrbf/Types.h"
