/*
 * Builds the node graph that gets written, either piece by piece through the factory methods or in
 * one go from a parsed document. Nodes sit in deques, so the raw pointers handed out stay valid
 * while more nodes are added; slots merely point at them and own nothing. ToGraph goes over the
 * document's objects twice: one pass creates the nodes, the next fills their slots through maps
 * from object to node.
 */
#include "core/nrbf/Graph.h"

#include "core/nrbf/Document.h"

#include <algorithm>
#include <unordered_map>

namespace mg::nrbf {

std::shared_ptr<ClassDef> ClassDef::Make(std::string name, std::string library)
{
    auto def = std::make_shared<ClassDef>();
    def->name = std::move(name);
    def->library = std::move(library);
    return def;
}

// Keeps the two member vectors in step, so index i means the same member in both. Call it before
// NewClass, which sizes an instance's values from the names present at that moment.
ClassDef& ClassDef::Add(std::string member, MemberType type)
{
    memberNames.push_back(std::move(member));
    memberTypes.push_back(std::move(type));
    return *this;
}

Slot Slot::Of(Primitive p)
{
    Slot s;
    s.kind = Kind::Primitive;
    s.primitive = std::move(p);
    return s;
}

Slot Slot::Of(const std::string* str)
{
    Slot s;
    // A null pointer turns into a Null slot, so kind String implies a non-null node; the other
    // pointer overloads follow the same rule.
    s.kind = str ? Kind::String : Kind::Null;
    s.string = str;
    return s;
}

Slot Slot::Of(const ClassNode* c)
{
    Slot s;
    s.kind = c ? Kind::Class : Kind::Null;
    s.object = c;
    return s;
}

Slot Slot::Of(const ArrayNode* a)
{
    Slot s;
    s.kind = a ? Kind::Array : Kind::Null;
    s.array = a;
    return s;
}

Slot Slot::Inline(const ClassNode* c)
{
    Slot s;
    // Uses the same field as Of(const ClassNode*); the kind alone separates a reference from a
    // record in place.
    s.kind = c ? Kind::Inline : Kind::Null;
    s.object = c;
    return s;
}

ClassNode* Graph::NewClass(ClassDefPtr def)
{
    // Counted before the move below empties def; a null def gives a node with no values.
    const size_t members = def ? def->memberNames.size() : 0;
    ClassNode& node = m_Classes.emplace_back();
    node.def = std::move(def);
    node.values.resize(members);
    return &node;
}

ArrayNode* Graph::NewArray(BinaryArrayType type, std::vector<int32_t> lengths, MemberType elementType)
{
    size_t total = 1;
    // Lengths {3, 4} give 12 elements; a zero or negative length makes the whole product 0.
    for (int32_t n : lengths)
        total *= n > 0 ? static_cast<size_t>(n) : 0;
    ArrayNode& node = m_Arrays.emplace_back();
    node.arrayType = type;
    node.lengths = std::move(lengths);
    // Just one of the two stores is filled: primitive elements start as typed zeros, others as
    // Null slots. A decimal zero is built from text rather than from bits.
    if (elementType.binary == BinaryType::Primitive) {
        const Primitive zero = elementType.primitive == PrimitiveType::Decimal
                                   ? Primitive::Decimal("0")
                                   : Primitive::FromBits(elementType.primitive, 0);
        node.primitives.assign(total, zero);
    } else {
        node.elements.resize(total);
    }
    node.elementType = std::move(elementType);
    return &node;
}

ArrayNode* Graph::NewSingleArray(MemberType elementType, int32_t length)
{
    return NewArray(BinaryArrayType::Single, {length}, std::move(elementType));
}

ArrayNode* Graph::NewNumberArray(PrimitiveType type, int32_t length)
{
    ArrayNode& node = m_Arrays.emplace_back();
    node.lengths = {length};
    node.elementType = MemberType::OfPrimitive(type);
    // Five Int32 elements get 20 zero bytes; a negative length is clamped to an empty buffer.
    node.laidOut.resize(static_cast<size_t>(std::max(length, 0)) * static_cast<size_t>(FixedPrimitiveSize(type)));
    return &node;
}

const std::string* Graph::NewString(std::string text) { return &m_Strings.emplace_back(std::move(text)); }

void ToGraph(const Document& document, Graph& out)
{
    // Keyed by layout, so instances sharing a ClassInfo also share one ClassDef.
    std::unordered_map<const ClassInfo*, ClassDefPtr> defs;
    std::unordered_map<const Object*, ClassNode*> classes;
    std::unordered_map<const Object*, ArrayNode*> arrays;
    std::unordered_map<const Object*, const std::string*> strings;

    // Nodes first, so references in any direction (cycles included) have somewhere to point.
    for (const Object* object : document.Objects()) {
        switch (object->Kind()) {
        case ObjectKind::String: strings[object] = out.NewString(std::string(object->Text())); break;
        case ObjectKind::Array: {
            const auto lengths = object->Lengths();
            const auto bounds = object->LowerBounds();
            ArrayNode* node = out.NewArray(object->ArrayType(), {lengths.begin(), lengths.end()},
                                           object->ElementType().ToMemberType());
            node->lowerBounds.assign(bounds.begin(), bounds.end());
            arrays[object] = node;
            break;
        }
        case ObjectKind::Class: {
            ClassDefPtr& def = defs[object->Info()];
            if (!def) {
                const ClassInfo& info = *object->Info();
                auto made = ClassDef::Make(std::string(info.name), std::string(info.library));
                for (size_t i = 0; i < info.memberNames.size(); ++i)
                    made->Add(std::string(info.memberNames[i]), info.memberTypes[i].ToMemberType());
                def = made;
            }
            classes[object] = out.NewClass(def);
            break;
        }
        }
    }
    auto toSlot = [&](const Value& v) {
        if (v.IsPrimitive())
            return Slot::Of(v.AsPrimitive());
        const Object* o = v.AsObject();
        if (!o)
            return Slot::Null();
        switch (o->Kind()) {
        case ObjectKind::String: return Slot::Of(strings.at(o));
        case ObjectKind::Array: return Slot::Of(arrays.at(o));
        case ObjectKind::Class: break;
        }
        return v.IsInline() ? Slot::Inline(classes.at(o)) : Slot::Of(classes.at(o));
    };
    for (const Object* object : document.Objects()) {
        if (object->IsClass()) {
            ClassNode* node = classes.at(object);
            for (size_t i = 0; i < object->MemberCount(); ++i)
                node->values[i] = toSlot(object->MemberValue(i));
        } else if (object->IsArray()) {
            ArrayNode* node = arrays.at(object);
            // The index counts elements, not stored slots, so a null run of 8 becomes 8 Null slots
            // here.
            for (size_t i = 0; i < object->Length(); ++i) {
                if (object->HasRawElements())
                    node->primitives[i] = object->PrimitiveAt(i);
                else
                    node->elements[i] = toSlot(object->Element(i));
            }
        }
    }
    // Passing false makes a class root a Class slot rather than Inline; with no root in the
    // document, out keeps the one it had.
    if (const Object* root = document.Root())
        out.SetRoot(toSlot(Value::OfObject(root, false)));
}

}  // namespace mg::nrbf
