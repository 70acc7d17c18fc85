#pragma once

// The data-entry definition form `O_DEForm`, the base of every definition and document form: the
// data-entry toolbar bound to the save, delete, clear and navigation roads of O_Form; the rules that
// enable those buttons from the record state and the user's permissions; and the record-in-use lock
// of the record on the form, taken when a key is validated and released when the form takes another
// record, is cleared or is closed.
//
// A form whose key is a segmented code keeps the key's segment dialog (de_form_segments.cpp): the
// key is composed in it, its automatic serials are given when the header is saved, and a new key
// fills the form's segment, level and name controls.
//
// The record's pictures and files (SYS_BTN_IMAGE, forms/images_form.h) and its data-security list
// are saved and deleted with the record as lines of the form; a picture control on the form shows
// the record's first stored picture.
//
// The form's additional data (forms/additional_data.h) lives on a hidden system sub-form, rebuilt at
// every start and shown by SYS_BTN_EXTRA_DATA; its saved controls go into the master row with the
// header and come back with the record.

#include <functional>
#include <memory>

#include "forms/data_form.h"
#include "forms/rec_data_form.h"
#include "platform/ui/component.h"

namespace zyl {

class TSegment_Data;
class TAdditional_Data;
class TDict_Distr_Header_Trans;
class TData_Security_Form;
class TO_Images_data;
class O_Image;
class O_Ctrl_Concurency;
class O_Forms_data_Image;

// A user who is not a super user of the form's module opens no data-security form.
inline constexpr T_Result MODULE_ADMIN_ONLY = -1101;
inline constexpr T_Result EMPTY_KEY_NOT_ALLOWED = -1174;

class O_DEForm;

// The data-changes log report of a definition form (its context menu's "DATA_CHANGES_LOG_REP") lists
// the values its saves changed. The report's forms belong to the reporting subsystem, above this one:
// the opener is one hook, installed by the program's start-up; it opens the report's criteria form
// for the form, modally, and frees it. Until one is installed the entry says that the form is not
// available in this version and answers FORM_ENTRY_NOT_AVAILABLE.
using T_Data_Changes_Log_Opener = std::function<T_Result(O_DEForm& form)>;
void Set_Data_Changes_Log_Opener(T_Data_Changes_Log_Opener opener);

class O_Custom_Grid;
// The definition form that holds the grid (its main form, when the grid sits on a sub-form); nil
// for a grid on any other form or on none.
O_DEForm* Get_Grid_DE_Form(const O_Custom_Grid* grid);

class O_DEForm : public O_Form {
 public:
  explicit O_DEForm(platform::Component* owner);
  ~O_DEForm() override;

  // Record-state and permission rules, then the common form's (display-only forms keep all off).
  void Set_Button_Status(std::string_view key, T_Logic on_off) override;
  // The key look-up, then the record lock: a record in use by another user shows -1160 and is
  // refused (-2) when new, or stays displayed with SAVE, MODIFY and DELETE off when it exists.
  T_Result Valid_Form_Id(O_Control& key, std::string_view filter) override;
  void Clear_Form() override;
  T_Result Release_Record_Lock(std::string_view dict_id) override;
  // The record-data window of the record on the form (Ctrl+Shift+F11), loaded from the current
  // record's fields; nil when no record is loaded. The caller owns it.
  std::unique_ptr<TO_Rec_Data_Form> Make_Record_Data_Form();
  // Shows it modally; 0, or -1 without a loaded record.
  int Show_Record_Data();
  // The context menu's entries of a definition form, built when the form starts: save, modify and
  // delete for the visible buttons, then the navigation entries; each follows its button.
  void Fill_Popup_Menu();
  T_Result Activate_Form() override;
  // Whether the form's saves log their changed values: a form attribute or a control attribute
  // asked for it, or the system logs every form's changes.
  bool Data_Changes_Logged() const;
  // The data-changes log report for this form (administrators only, asked on every use: -1088);
  // the installed opener's answer. With changes not logged it first says where logging is switched on.
  T_Result Fire_Data_Changes_Log_Rep();
  T_Logic Ignore_Template() const { return F_Ignore_Template; }
  void Ignore_Template(T_Logic v);

  // --- de_form_extras.cpp
  // SYS_BTN_NEW_KEY hidden / shown; nothing while the form is in its hidden state. A definition form
  // starts with it hidden.
  void Hide_New_Key_Btn();
  void Show_New_Key_Btn();
  // The users listed for the record's code (SYS_BTN_USER_ACCESS): for a super user of the form's
  // module only (-1101 otherwise) and a filled last key control (-1174 otherwise). The form is made on
  // first use and kept as a sub-form; it is given the key's dictionary and code, reads the stored
  // list and is shown modally. 0 once it was shown.
  T_Result Show_Data_Access_Form();
  // "Create Search" (administrators): the search-screen columns form over this form.
  T_Result Create_Dict_Search();
  // The data-security form; null until its first use.
  TData_Security_Form* Data_Access_Form() const;
  // The record's pictures and files (SYS_BTN_IMAGE): a filled last key control (else -1174, or "The
  // Form ... Has No Key Control"); the pictures form is made on first use and kept as a sub-form, reads
  // the record's stored list when it is opened for another record than last time, and is shown
  // modally; closed without OK it shows the accepted list again. 0 once it was shown.
  T_Result Show_Images_Form();
  // The pictures form; null until its first use.
  TO_Images_data* Images_Form() const;
  // The form's picture control (its first O_Image), which shows the record's first stored picture;
  // null when the form has none.
  O_Image* Record_Picture_Ctrl();
  // The code tree of the key's dictionary (BTN_SHOW_TREE): a code picked in it is loaded like a
  // typed one. -1 without a key control.
  T_Result Show_Code_Tree();
  // BTN_SHOW_TREE shown only for a key whose dictionary's code format has more than one level.
  void Set_Tree_Btn();
  // SYS_BTN_DE_GRID shown only when the form's grid-view definition file exists and the key's
  // dictionary (when there is one) is a code dictionary.
  void Set_DE_Grid_Btn();
  // The popup entry that writes the grid view's column file, offered where the view can be: for a key
  // of a code dictionary, or a form without a key dictionary.
  void Add_Grid_Ini_Menu();
  // The popup of the forms the form offers (SYS_BTN_FORM); the one chosen is opened. -1 when none
  // was chosen.
  T_Result Show_Forms_List();
  // The toolbar rules of every start: the FORM command hidden without listed forms, the alarm for
  // administrators only, the internal-mail button off (no open message is attached to a record),
  // and, unless the program starts its forms fast, the grid-view and tree buttons.
  void Set_Activation_Buttons();
  // BTN_SHOW_TREE, SYS_BTN_FORM, SYS_BTN_DE_GRID and SYS_BTN_ALARM bound to their commands.
  void Bind_Extra_Buttons();
  // SYS_BTN_ADD_CTRLS: the choice of further fields of the records the form's code controls point
  // to ("O_ADD_CTRL_DICT_FORM" over the shown controls that are no key and hold a code of a
  // dictionary with a table, in their order on the form), stored under the form's "__ADD" id.
  void Set_Ctrls_Fields();
  // The additional-data sub-form rebuilt for the form's dictionary at every start (made on first
  // use; SYS_BTN_EXTRA_DATA shown only when it holds a control).
  void Create_Additional_Data();
  // SYS_BTN_EXTRA_DATA: the additional data in a window of its own, modally.
  void Show_Additional_Data();
  // On a form with a visible page control (the first among its own controls) the additional data
  // sits on a tab "البيانات الإضافية" / "Additional Data" of it, and SYS_BTN_EXTRA_DATA is disabled;
  // without one nothing changes.
  void Insert_Extra_Controls2tab();
  // The sub-form; null before the first start.
  TAdditional_Data* Additional_Data_Form() const;
  // The header distribution sub-form rebuilt at every start for a form that uses distribution
  // (freed, SYS_BTN_DISTR hidden, otherwise); the master table takes the "DA_" columns it lacks.
  void Create_Distr_Header();
  // The sub-form; null when the form does not use distribution.
  TDict_Distr_Header_Trans* Distr_Header_Form() const;
  // The header, then the additional data's and the distribution's saved controls from the same record.
  void Copy_Flds2Form_Header(const O_Flds& record) override;
  // The form's distribution controls, then the header distribution sub-form's.
  void Get_Distr_As_Flds(O_Flds& record) override;
  // The record-lock definition of the control id (upper-cased comparison) among the form's; nil
  // when none.
  O_Ctrl_Concurency* Get_Ctrl_Concurency(std::string_view ctrl_id) const;
  // The form's definitions read again by its name, and each control bound to its own: a key control
  // so bound releases the record's lock as soon as it is emptied.
  void Bind_Ctrl_Concurency();

  // --- snapshots (form_snapshots.h): Ctrl+S parks the form's data under a caption, Ctrl+R brings a
  // chosen snapshot back
  void Save_Form_Data_Image();
  void Retrieve_Form_Data_Image();
  O_Forms_data_Image& Form_Data_Images();

  // --- approval buttons (de_form_approval.cpp)
  // At every start: the levels read again; with an approval rule the approval columns made sure of,
  // SYS_BTN_CLOSE_LEVEL shown (enabled for a datApprove dictionary when the user's level reaches
  // the record's), SYS_BTN_APPROVE_LEVEL shown with its caption only for a per-record switch; both
  // hidden without a rule.
  void Check_close_level_Btn();
  // SYS_BTN_CLOSE_LEVEL after a load (foValidate), a level change (foSave) or a clear (foClear): off
  // for the record's owner (-1281 shown when his level would allow it) and for a switched-off
  // record; for a stored record below the maximum on for a uatTrans user or one whose level for
  // the owner is the record's level or the next; at the maximum only for a user at the maximum.
  void Set_close_level_Btn(T_Form_Operation operation);
  // SYS_BTN_CLOSE_LEVEL: after the question, a user at the record's level withdraws one level,
  // any other raises the record to his; "A" at the maximum, "N" after an approved record changes.
  // Stored at once (Save_User_Close_Level); a failure is shown and the form keeps what is stored.
  T_Result Save_Approve_Level();
  // SYS_BTN_APPROVE_LEVEL on only for a stored record at level 0 of a per-record-switch dictionary.
  void Set_Approve_Level_Btn();
  // SYS_BTN_APPROVE_LEVEL: the kind in force toggled between on and off; footer and caption follow.
  void set_trans_Approve_type();
  // "Without Approve" while approval is on for the record, "With Approve" otherwise.
  void Approve_Type_Caption();
  // After the key was looked up: the user's level for the record, the lock check of a stored record
  // (not while a template loads) and the buttons.
  void Approval_Record_Loaded(bool exists);

  // --- the segmented key (de_form_segments.cpp)
  // The segment dialog of the key; null unless the key's code is segmented and has segments.
  TSegment_Data* Segments_Data_Form() const override;
  // Run at every start: makes the dialog for a segmented key with segments, else frees one.
  void Activate_Segments_Data_Form();
  // The key's code split into the dialog's segments; for a new record the form's controls bound to
  // the segments' dictionaries take their segments.
  void Segments_Key_Validated();
  // A new record's key validated: the form's controls of the key's parts (a segment kept as
  // additional data, a level that names a dictionary) take them, and the empty name boxes take the
  // default names (a segmented key: the segments' names and serials; a levelled one: its father's).
  // Nothing for another control or a stored record.
  void Copy_Segments2Additional(O_CustomControl& control) override;
  // The key split into its segments and its automatic serials given (a stored record keeps its
  // own), then the header saved with the segments in their columns.
  T_Result Save_Header_Data() override;

 protected:
  // The master row, the record's access list (S_USER_ACCESS_TBL) and its pictures' rows.
  T_Result Delete_Header_Data() override;
  // The access list and the pictures' and files' rows of the record the key control names, in the
  // delete's transaction: a record later given the same code starts without them. For a form whose
  // master row goes another way (a business class), after that delete.
  T_Result Delete_Record_Additions();
  void Set_Form_Defaults() override;
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void Add_Sub_Form_Flds(O_Flds& record) const override;
  // The key's segments into their "DA_" columns of the master row.
  void Add_Segment_Flds(O_Flds& record) const;

 private:
  void Release_Locks();
  void Free_Segments_Data_Form();
  void Free_Data_Access_Form();
  void Free_Images_Form();
  // At every start: a picture control follows the records loaded and cleared (lines made once).
  void Bind_Record_Picture();
  void Free_Additional_Data();
  void Free_Distr_Header();
  T_Logic F_Ignore_Template = LOGIC_FALSE;
  // Not owned through the component tree: the form frees it; the reference empties should the
  // program free it first.
  platform::ComponentRef<TSegment_Data> F_Segments_Data_Form;
  // Made on first use, listed among the sub-forms; freed (after leaving the list) with the form.
  platform::ComponentRef<TData_Security_Form> F_Data_Access_Form;
  // Made at the first start, listed among the sub-forms; freed (after leaving the list) with the form.
  platform::ComponentRef<TAdditional_Data> F_Additional_Data;
  platform::ComponentRef<TDict_Distr_Header_Trans> F_Distr_Header;
  // The data-security form's list as lines of this form, so the record's save writes it in the same
  // transaction; registered when that form is first made, kept (and idle) after it is freed.
  std::unique_ptr<I_Form_Lines> F_Data_Access_Lines;
  // The pictures form and its accepted list as lines of this form, kept as the data-security form's.
  platform::ComponentRef<TO_Images_data> F_Images_Form;
  std::unique_ptr<I_Form_Lines> F_Images_Lines;
  std::unique_ptr<I_Form_Lines> F_Picture_Lines;
  // The record-lock definitions registered for this form's name; owned by their registry.
  std::vector<platform::ComponentRef<O_Ctrl_Concurency>> F_Concurency_List;
  std::unique_ptr<O_Forms_data_Image> F_Form_data_Images;
};

}  // namespace zyl
