#pragma once

// The two lists that hold data controls without owning them (the form owns its controls), and the
// functions that walk from a platform control to the data control around it.
//
// `O_Controls` is each form's list of its data controls (F_Form_Controls): the form adds a control
// when it is inserted and removes it when it is removed. The form drives clear, initial values,
// field exchange and validation through it.

#include <memory>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

namespace platform {
class Component;
class Control;
}  // namespace platform

class O_Control;
class O_CustomControl;
class O_Flds;

// The look-ups both lists share, for the kind of control they hold.
template <class T>
class O_Typed_Control_List : public O_List {
 public:
  // Puts the control at the position (0-based); the list grows with nil entries to reach it.
  void Set_Index(int position, T* control);
  // The control at the position; null outside the list.
  T* Get_Index(int position) const;
  // The first control whose trimmed, upper-cased id or component name equals the trimmed,
  // upper-cased id; null when none.
  T* Get_Control(std::string_view id) const;
  void Add_Control(T* control) { add(As_Item(control)); }

 protected:
  static O_Plain_Object* As_Item(T* control);
};

class O_CustomControl_List : public O_Typed_Control_List<O_CustomControl> {};

class O_Controls : public O_Typed_Control_List<O_Control> {
 public:
  // Before the first control of a higher key order, else at the end.
  void Insert_By_Key_Order(O_Control* control);
  // A new record with one field per control, in list order, named by the control's id and holding
  // a copy of its value: the one value of a single-value control, the value of the language for a
  // two-value control. The caller owns it.
  std::unique_ptr<O_Flds> Get_As_Flds(T_Language language) const;
  // By tab order: the parents' tab orders first, then the controls' own.
  void Sort_By_Order();
  // By position on the form: top first, then in the reading direction of the first control.
  void Sort_By_Position();
};

// The nearest O_CustomControl among the control's parents (not the control itself); null when none.
O_CustomControl* Parent_Custom_Control(const platform::Control* control);
// The nearest O_Control among the parents; when that one's own parent is an O_Control too (an
// editor inside a grid), that parent. Null when none.
O_Control* Outer_Data_Control(const platform::Control* control);
// The control itself when it is an O_Control, else its nearest O_Control parent; null otherwise.
O_Control* Data_Control_Of(const platform::Component* object);
// Whether the data control of the object has that component name or id (any case).
bool Is_Drag_Source(const platform::Component* object, std::string_view name);

}  // namespace zyl
