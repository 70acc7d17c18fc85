#pragma once

// The internal-mail forms: the mailbox (`TUser_dureve_Form`, "USER_DUREVE_FORM") with the received,
// sent and deleted messages of the current user or of one record; the message form (`TResalah_Form`,
// "RESALAH_FORM") that writes a new message or shows a stored one; and the object list editor
// (`TDict_Obj_List_Form`, "DICT_OBJ_LIST_FORM") in which the receivers and attachments of a new
// message are chosen.
//
// The main window's mail button and status bar open the mailbox; report and data-entry forms send a
// record through `Show_Send_Resalah_Form`. A message that could not be stored is said and the form
// stays open with what the user typed. User-interface thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "messaging/dureve.h"

namespace zyl {

class O_Control;
class O_Grid;
class O_Column;

// Form_Op: what a message form (and its list editor) holds.
inline constexpr int kResalah_Received = 0;
inline constexpr int kResalah_Sent = 1;
inline constexpr int kResalah_Deleted = 2;
inline constexpr int kResalah_New = 3;
inline constexpr int kObj_List_Users = 4;  // list editor only: users alone

class TDict_Obj_List_Form : public O_PForm {
 public:
  explicit TDict_Obj_List_Form(platform::Component* owner);

  int Form_Op() const { return f_form_op; }
  void Form_Op(int op);
  O_Dict_Object_Val_List* Dict_Obj_List = nullptr;  // the edited list (not owned)
  O_Grid* Grid() const { return f_grid; }

  void Copy_Obj_List2Form();
  void Copy_Form2Obj_List();
  // Copies the grid into the list and closes (OK).
  void OK_BtnClick();

 private:
  O_Column* Col(std::string_view id) const;
  void Show_Name(int row);
  O_Grid* f_grid = nullptr;
  int f_form_op = -1;
};

class TResalah_Form : public O_PForm {
 public:
  explicit TResalah_Form(platform::Component* owner);
  ~TResalah_Form() override;

  O_Control* Ctrl(std::string_view id) const;
  O_Dict_Object_Val From;
  std::string Resalah_Row_Key;
  int Form_Op() const { return f_form_op; }
  void Form_Op(int op);
  O_Resalah* Resalah() const { return f_resalah; }
  // The mailbox whose lists are searched (the shared one when not set).
  O_Dureve* Dureve = nullptr;
  TDict_Obj_List_Form* Obj_List_Form() const { return f_list_form; }

  // Clears the form and takes the message Form_Op and the row key name (a new one for a new message).
  void Load_resalah();
  void Resalah2Form();
  void Fill_From_Current_User();
  void CC_BtnClick();
  void Attach_BtnClick();
  // Stores the new message; 0 and the form closes, or the code said and the form stays open.
  T_Result Send_Click();
  // The new message once stored (the caller's; null otherwise).
  std::unique_ptr<O_Resalah> Take_Sent();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Edit_List(O_Dict_Object_Val_List& list, int op);
  void Show_Lists();
  int f_form_op = kResalah_New;
  O_Resalah* f_resalah = nullptr;
  std::unique_ptr<O_Resalah> f_new;
  bool f_sent = false;
  TDict_Obj_List_Form* f_list_form = nullptr;
};

class TUser_dureve_Form : public O_PForm {
 public:
  explicit TUser_dureve_Form(platform::Component* owner);

  // 0 the current user's mailbox, 1 a record's.
  int Op = 0;
  O_Dict_Object_Val Dureve_Object;
  O_Dureve* Dureve() const { return f_dureve; }
  O_Grid* Grid(std::string_view id) const;
  TResalah_Form* Resalah_Form() const { return f_resalah_form; }
  // The messages a grid lists, row 1 first.
  int Message_Count(std::string_view grid_id);

  // Loads the mailbox and fills the three grids.
  T_Result Load_Mailbox();
  // Opens the row's message (received rows are marked read first).
  void View_Row(std::string_view grid_id, int row);
  // The marked rows of the grid are deleted (received and sent) or removed (deleted grid).
  void Delete_Marked(std::string_view grid_id);
  // A new message; once stored it heads the sent list.
  void New_Resalah();
  // Raises a received row to "2_VIEW" when it is lower.
  void Raise_Row(int row, T_Resalah_Status status);

 private:
  // The columns of one of the three lists (no status column but in the received list).
  struct T_Mail_Cols {
    const char *Status, *Date, *Time, *Sender, *Receiver, *Subject, *Disp_Attach, *Mark, *Attach, *Resalah,
        *Serial;
  };
  struct T_Grid_Rows {
    std::string id, prefix;
    const T_Mail_Cols* cols;
    std::vector<O_Resalah*> rows;  // row n is rows[n - 1]
  };
  static const T_Mail_Cols kRcv_Cols, kSnd_Cols, kDel_Cols;
  T_Grid_Rows* Rows_Of(std::string_view grid_id);
  void Fill_Grids();
  void Fill_Grid(T_Grid_Rows& grid, const std::vector<O_Resalah*>& messages);
  void Paint_Received_Row(int row);
  O_Dureve* f_dureve = nullptr;
  std::unique_ptr<O_Dureve> f_own_dureve;
  TResalah_Form* f_resalah_form = nullptr;
  T_Grid_Rows f_rcv{"RCV_GRID", "RCV", &kRcv_Cols, {}}, f_snd{"SEND_GRID", "SND", &kSnd_Cols, {}},
      f_del{"DEL_GRID", "DEL", &kDel_Cols, {}};
};

// The current user's mailbox, modally (the main window's mail button and status bar).
void Show_User_Dureve_Form(std::string_view session_id, T_Language language);
// A record's mailbox, modally (a data-entry form's mail button).
void Show_Record_Dureve_Form(std::string_view session_id, T_Language language, std::string_view dict_id,
                             std::string_view key);
// A new message from the current user with the record as its one attachment, modally.
void Show_Send_Resalah_Form(const std::string& session_id, T_Language language, const std::string& dict_id,
                            const std::string& key);

}  // namespace zyl
