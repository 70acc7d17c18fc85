#pragma once

// Batch approval of a voucher dictionary's documents: a user raises documents to his approval level
// (approve) or sets those at his level back one level (withdraw), over a range of codes or dates or for
// documents picked one by one. The documents carry their level in CLOSE_LEVEL and "A" in S_APPROVED
// once the dictionary's highest level is reached.
//
// What the user may move is decided per document, as the record's own form decides it: his level is
// the one granted to him for the document's owner (a group approver approves only the documents of his
// object group's users), never above the dictionary's highest level; his own documents are never
// approved by him. A document is its whole key (a voucher is its type and its number): the list, the
// picked documents, the update and the request name every key field. Approving takes a document below
// his level for its owner (never lowering one approved higher up), withdrawing one at that level.
// Every document that is not moved for a reason is given back with it.
//
// The level change and the approval requests to the next level (internal mail) are one unit of work:
// every raised document has its request, or nothing was raised. Every value is bound.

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
  T_Strings Key;  // the values of the dictionary's key fields, the code last
  std::string Code, Date, AName, LName, Close_Level, User_Id, Approved;
  int Owner_Level = 0;  // the user's level for the document's owner
};

// A document left as it was, and why: -1281 the user's own, -1088 no level for its owner, -1127 approved
// above the user's level, -1225 not found (picked documents only).
struct T_Skipped_Doc {
  T_Strings Key;
  std::string Code;
  T_Result Reason = 0;
};

// The user's standing for the dictionary: his highest level over all owners (the dictionary's highest
// for a "T" approver), his type and the dictionary's highest level.
struct T_User_Approval {
  int User_Level = 0;
  int Max_Level = 0;
  t_user_approve_type Type = t_user_approve_type::uatNone;
};
T_User_Approval User_Approval(std::string_view session_id, std::string_view dict_id);

// The documents the user may move, by their level against his level for their owner: 0 those at it
// (to withdraw), 1 those below it (to approve), 2 both. His own documents and those of owners he has
// no level for are not listed.
T_Result Load_Approval_Docs(std::string_view session_id, std::string_view dict_id,
                            const T_Approval_Range& range, int level_choice,
                            std::vector<T_Approval_Doc>& docs);

// Approves (to the user's level for each owner) or withdraws (to one below it) the documents of the
// range, or the picked documents by their whole keys when given (the range is then ignored). 0, -1088
// for a user without a level, or the database's code (nothing changed then). `changed` receives the
// keys moved, `skipped` the documents left with their reasons.
T_Result Approve_Docs(std::string_view session_id, std::string_view dict_id, bool approve,
                      const T_Approval_Range& range, const std::vector<T_Strings>* keys,
                      std::vector<T_Strings>* changed = nullptr, std::vector<T_Skipped_Doc>* skipped = nullptr);

}  // namespace zyl
