/*
 * Holds the look-ups, ordering and snapshot for lists of data controls, and the walks from a
 * platform control up to the data control around it. The typed look-ups sit on a list of plain
 * objects and cast each entry back, so a nil entry or one of another kind comes out as null and
 * the searches pass over it. Both sorts share one exchange sort and differ in the comparison they
 * hand it; they move pointers and leave the controls as they are.
 */
#include "controls/control_lists.h"

#include <functional>

#include "controls/data_control.h"
#include "database/fields.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// The key must already be trimmed and upper-cased, as Get_Control does once before its loop.
bool Matches_Id(const O_abs_Control* control, const std::string& key) {
  return control && (Trim_Upper(control->ID()) == key || Trim_Upper(control->name()) == key);
}

// The list's exchange sort: each position takes, in turn, every later entry that comes before it.
void Exchange_Sort(O_List& list, const std::function<bool(O_Plain_Object*, O_Plain_Object*)>& before) {
  // For 3, 1, 2 the first pass swaps 3 and 1, and the second swaps 3 and 2. Equal entries can
  // change places: in 2a, 2b, 1 the swap of 2a with 1 leaves 2b ahead of 2a. The comparison must
  // be strict, since each entry also meets itself.
  for (int p = 0; p < list.count(); ++p) {
    for (int q = p; q < list.count(); ++q) {
      O_Plain_Object* at_p = list.get_obj(p);
      O_Plain_Object* at_q = list.get_obj(q);
      if (before(at_q, at_p)) {
        list.set_obj(p, at_q);
        list.set_obj(q, at_p);
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The shared look-ups

template <class T>
O_Plain_Object* O_Typed_Control_List<T>::As_Item(T* control) {
  // Defined here because the header only declares the control classes, and this conversion needs
  // their base classes.
  return control;
}

template <class T>
void O_Typed_Control_List<T>::Set_Index(int position, T* control) {
  if (position < 0) return;
  // Setting position 5 in a list of 2 makes the count 6 and leaves positions 2 to 4 empty. A
  // negative position is ignored.
  if (position >= count()) set_count(position + 1);
  set_obj(position, As_Item(control));
}

template <class T>
T* O_Typed_Control_List<T>::Get_Index(int position) const {
  if (position < 0 || position >= count()) return nullptr;
  return dynamic_cast<T*>(get_obj(position));
}

template <class T>
T* O_Typed_Control_List<T>::Get_Control(std::string_view id) const {
  const std::string key = Trim_Upper(id);
  for (int i = 0; i < count(); ++i) {
    T* c = Get_Index(i);
    if (Matches_Id(c, key)) return c;
  }
  return nullptr;
}

// The template bodies are in this file, so a list of another control type needs its own line here
// or it will not link.
template class O_Typed_Control_List<O_CustomControl>;
template class O_Typed_Control_List<O_Control>;

// ---------------------------------------------------------------------------------------------
// O_Controls

void O_Controls::Insert_By_Key_Order(O_Control* control) {
  // Relies on the list being in key order already. A control goes after those of equal order: 2
  // added to 1, 2, 2, 5 lands just before the 5.
  for (int i = 0; i < count(); ++i) {
    O_Control* c = Get_Index(i);
    if (c && c->F_Key_Order > control->F_Key_Order) {
      insert(i, control);
      return;
    }
  }
  add(control);
}

std::unique_ptr<O_Flds> O_Controls::Get_As_Flds(T_Language language) const {
  auto record = std::make_unique<O_Flds>();
  for (int i = 0; i < count(); ++i) {
    O_Control* c = Get_Index(i);
    if (!c) continue;
    const O_Value* buffer = c->Two_Values() ? c->Get_Buffer(language) : c->LValue();
    O_Value copy(c->Data_Type());
    copy.Assign_Value(buffer);
    // A control without an id is filed under its Ctrl_Name, so its value still gets a field.
    record->Add_Fld(c->ID().empty() ? c->Ctrl_Name() : c->ID(), copy);
  }
  return record;
}

void O_Controls::Sort_By_Order() {
  Exchange_Sort(*this, [](O_Plain_Object* a, O_Plain_Object* b) {
    auto* ca = dynamic_cast<O_Control*>(a);
    auto* cb = dynamic_cast<O_Control*>(b);
    // Entries that are not data controls compare as neither before nor after, so they keep their
    // position while the others are sorted around them.
    if (!ca || !cb) return false;
    if (ca->parent() != cb->parent()) {
      // Tab orders are compared as signed 16-bit numbers, so 65535 counts as -1 and comes before
      // 0. A control without a parent counts as 0.
      const auto pa = static_cast<std::int16_t>(ca->parent() ? ca->parent()->tab_order() : 0);
      const auto pb = static_cast<std::int16_t>(cb->parent() ? cb->parent()->tab_order() : 0);
      return pa < pb;
    }
    return static_cast<std::int16_t>(ca->tab_order()) < static_cast<std::int16_t>(cb->tab_order());
  });
}

void O_Controls::Sort_By_Position() {
  O_Control* first = count() > 0 ? Get_Index(0) : nullptr;
  // Direction 0 means right to left: on an equal top, the control with the larger left then comes
  // first.
  const bool right_to_left = first && first->Direction() == 0;
  Exchange_Sort(*this, [right_to_left](O_Plain_Object* a, O_Plain_Object* b) {
    auto* ca = dynamic_cast<O_Control*>(a);
    auto* cb = dynamic_cast<O_Control*>(b);
    if (!ca || !cb) return false;
    if (ca->GetClientTop() != cb->GetClientTop()) return ca->GetClientTop() < cb->GetClientTop();
    return right_to_left ? ca->GetClientLeft() > cb->GetClientLeft()
                         : ca->GetClientLeft() < cb->GetClientLeft();
  });
}

// ---------------------------------------------------------------------------------------------
// The control chain

O_CustomControl* Parent_Custom_Control(const platform::Control* control) {
  // Starts at the parent, so a custom control asking about itself gets the one around it. A null
  // control gives null.
  for (const platform::Control* c = control ? control->parent() : nullptr; c; c = c->parent()) {
    if (auto* custom = dynamic_cast<const O_CustomControl*>(c)) return const_cast<O_CustomControl*>(custom);
  }
  return nullptr;
}

O_Control* Outer_Data_Control(const platform::Control* control) {
  for (const platform::Control* c = control ? control->parent() : nullptr; c; c = c->parent()) {
    if (auto* data = dynamic_cast<const O_Control*>(c)) {
      // An editor inside a grid: the grid is the data control.
      if (auto* outer = dynamic_cast<const O_Control*>(data->parent())) return const_cast<O_Control*>(outer);
      return const_cast<O_Control*>(data);
    }
  }
  return nullptr;
}

O_Control* Data_Control_Of(const platform::Component* object) {
  // A component that is not a visual control casts to null, and the loop then ends at once with
  // null.
  auto* control = dynamic_cast<const platform::Control*>(object);
  for (const platform::Control* c = control; c; c = c->parent()) {
    if (auto* data = dynamic_cast<const O_Control*>(c)) return const_cast<O_Control*>(data);
  }
  return nullptr;
}

bool Is_Drag_Source(const platform::Component* object, std::string_view name) {
  O_Control* data = Data_Control_Of(object);
  if (!data) return false;
  const std::string key = Upper_Text(name);
  return Upper_Text(data->name()) == key || data->ID() == key;
}

}  // namespace zyl
