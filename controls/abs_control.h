#pragma once

// The root of every window-based framework control, the screen metrics controls and forms scale
// by, and the per-session state of dragging a value from one control to another.
//
// `O_abs_Control` is a platform panel with an upper-case control id, a control kind, a language
// object and the writing direction that follows from it. The framework mirrors positions itself:
// when a language switch changes the direction, the control moves to the mirror image of its place
// in the parent's client area (left := parent client width - left - width). Containers stay left to
// right in the platform layer, so nothing is mirrored twice.
//
// Invariant: F_Direction is the writing direction of the language held by F_Lang after every
// completed `Language` write; F_Old_Direction is the direction before the last switch that changed
// the language (so `Direction_Changed` tells whether that switch mirrored the control).

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_Language;
struct o_form_data;

// Rounds to the nearest integer, ties to the even neighbour (12.5 gives 12, 13.5 gives 14).
int Round_Half_Even(long double value);
// value x m / d, rounded with ties to even (a font height of -11 scaled by 120 / 96 gives -14).
int Scale_Half_Even(int value, int m, int d);

class O_abs_Control : public platform::CustomPanel, public O_Plain_Object {
 public:
  explicit O_abs_Control(platform::Component* owner);
  ~O_abs_Control() override;

  // --- virtual slots, in the order every control keeps
  virtual bool Transparent() const { return F_Transparent; }
  virtual void Transparent(bool transparent);
  // Stores the class's control kind (IS_EDIT here; each descendant its own).
  virtual void Set_Ctrl_Type();
  // Mirrors the control for a new writing direction (1 left to right, 0 right to left).
  virtual void Set_Direction(unsigned direction);
  virtual T_Language Language() const;
  virtual void Language(T_Language language);
  const std::string& ID() const { return F_ID; }
  virtual void ID(std::string_view id);
  virtual void ScaleToRatio(long double ratio);
  virtual std::string Module_Id() const;
  virtual std::string session_id() const;

  // The component name, stored upper-cased.
  void set_name(const std::string& name) override;
  // The component name, or the control id when the name is empty.
  std::string Ctrl_Name() const;

  T_Control_Type Ctrl_Type() const { return F_Control_Type; }
  void Ctrl_Type(T_Control_Type type) { F_Control_Type = type; }
  unsigned Direction() const { return F_Direction; }
  unsigned Old_Direction() const { return F_Old_Direction; }
  // The writing direction of the control's language is right to left.
  bool right2left() const;
  // "1" when the last language switch changed the direction.
  T_Logic Direction_Changed() const { return F_Direction != F_Old_Direction ? LOGIC_TRUE : LOGIC_FALSE; }
  O_Language* Lang() const { return F_Lang.get(); }

  // The form data of the holding framework form; null off a form.
  o_form_data* form_data() const;
  std::string Owner_Module_Id() const;
  const std::string& session_id_external() const { return f_session_id_external; }
  void session_id_external(std::string_view id) { f_session_id_external = std::string(id); }
  O_Plain_Object* buffer_obj() const { return f_buffer_obj; }
  void buffer_obj(O_Plain_Object* obj) { f_buffer_obj = obj; }

  // Positions measured through the parents, for sorting controls by their place on the form.
  int GetClientTop() const;
  int GetClientLeft() const;

  bool Is_Loading() const { return loading(); }
  bool Is_Design_Time() const { return designing(); }
  bool Is_Run_Time() const { return !designing(); }

  // The platform's click, then the holding form's own click handling.
  void click() override;
  // The form is scaled by m / d: font height and bounds scaled with ties to even. The platform
  // layer already scales for the screen's density, so this is the only scaling a control sees.
  virtual void ChangeScale(int m, int d);
  void change_scale(int m, int d) override { ChangeScale(m, d); }

 protected:
  std::string F_ID;
  T_Control_Type F_Control_Type = T_Control_Type::IS_EDIT;
  bool F_Transparent = false;
  std::unique_ptr<O_Language> F_Lang;
  unsigned F_Direction = 1;
  unsigned F_Old_Direction = 1;
  std::string F_DictID;
  std::string f_session_id_external;
  O_Plain_Object* f_buffer_obj = nullptr;  // not owned

  // The direction of the language the control holds now.
  unsigned Current_Lang_Direction() const;
  // Takes the language into the language object, mirrors and sets the platform's reading order.
  // Answers false when nothing changed (same language, or a language object that is not bilingual).
  bool Switch_Language(T_Language language);
  void Apply_Bidi_Mode();
};

// ---------------------------------------------------------------------------------------------
// Screen metrics. Forms and controls are designed at 96 pixels per inch.

inline constexpr int Design_PPI_X = 96;
inline constexpr int Design_PPI_Y = 96;
int Screen_Width();
int Screen_Height();
int Screen_PPI_X();
int Screen_PPI_Y();
long double Screen_Ratio_X();
long double Screen_Ratio_Y();
int Pixels_Per_MM_X();
int Pixels_Per_MM_Y();

// ---------------------------------------------------------------------------------------------
// UI sessions: the drag-and-drop state of one session

class o_ui_session : public O_Plain_Object {
 public:
  // Adds itself to the process-wide list; the destructor takes it out again.
  explicit o_ui_session(std::string_view session_id);
  ~o_ui_session() override;
  o_ui_session(const o_ui_session&) = delete;
  o_ui_session& operator=(const o_ui_session&) = delete;

  const std::string& session_id() const { return f_session_id; }

  std::string f_session_id;
  platform::Point f_start_drag_drop_point{0, 0};
  std::string f_drag_drop_text;
  t_drag_mode f_drag_mode = t_drag_mode::dmoff;
};

class o_ui_session_list : public O_List {
 public:
  ~o_ui_session_list() override;
  // An empty id, or any id in single-session mode, stands for the main session. The item of the
  // id, created and added when none exists.
  o_ui_session* Find_UI_Session(std::string_view session_id);
  // Deletes and frees the item of that id when present.
  void Remove_UI_Session(std::string_view session_id);
};

o_ui_session_list& UI_Session_List();
o_ui_session* Get_UI_Session(std::string_view session_id);
int Set_Drag_Text(std::string_view session_id, std::string_view text);
std::string Get_Drag_Text(std::string_view session_id);
int Set_Drag_Point(std::string_view session_id, platform::Point point);
platform::Point Get_Drag_Point(std::string_view session_id);
int Set_Drag_Mode(std::string_view session_id, t_drag_mode mode);
int Drag_Start(std::string_view session_id);
int Drag_Stop(std::string_view session_id);
bool Is_Dragging(std::string_view session_id);

}  // namespace zyl
