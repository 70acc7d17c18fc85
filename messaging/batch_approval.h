#pragma once

// Batch approval of a voucher dictionary's documents: a user raises documents to his approval level
// (approve) or sets those at his level back one level (withdraw), over a range of codes or dates or for
// documents picked one by one. The documents carry their level in CLOSE_LEVEL and "A" in S_APPROVED
// once the dictionary's highest level is reached.
//
// A user only ever moves documents between the level below his and his own: approving takes the
// documents below his level (never lowering one approved higher up), withdrawing takes only those at
// his level. The dictionary's own filter (its master keys compared for equality) keeps the statement
// to the session's documents; every value is bound. Approving asks the next level's users by internal
// mail for each document raised.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

struct T_Approval_Range {
  bool By_Date = false;
  std::string From, To;  // codes, or dates "YYYY-MM-DD"
};

// A document as the list shows it.
struct T_Approval_Doc {
  std::string Code, Date, AName, LName, Close_Level, User_Id, Approved;
};

// The user's standing for the dictionary: his level (the highest for a "T" approver), his type and the
// dictionary's highest level.
struct T_User_Approval {
  int User_Level = 0;
  int Max_Level = 0;
  t_user_approve_type Type = t_user_approve_type::uatNone;
};
T_User_Approval User_Approval(std::string_view session_id, std::string_view dict_id);

// Which documents a list shows: 0 those at the user's level (to withdraw), 1 those below it (to
// approve), 2 both.
T_Result Load_Approval_Docs(std::string_view session_id, std::string_view dict_id,
                            const T_Approval_Range& range, int level_choice,
                            std::vector<T_Approval_Doc>& docs);

// Approves (to the user's level) or withdraws (to one below it) the documents of the range, or of the
// codes when given (the range is then ignored). 0, -1088 for a user without a level, or the database's
// code (nothing changed then). `changed` receives the codes moved.
T_Result Approve_Docs(std::string_view session_id, std::string_view dict_id, bool approve,
                      const T_Approval_Range& range, const T_Strings* codes, T_Strings* changed = nullptr);

}  // namespace zyl
