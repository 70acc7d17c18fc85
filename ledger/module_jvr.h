#pragma once

// Module documents and their posting. The other modules (receivables, payables, cash and banks,
// promissory notes, fixed assets, stock) leave the journal lines of each document in GL_MODULE_JV_TBL;
// until posted the lines count in the ledger through GL_TRANS_VIEW_TBL. Posting turns a document (or
// a run of documents of one dictionary and JV type) into a GL voucher through the voucher service,
// marks the module lines posted with the voucher's type and number (so they leave the view and the
// voucher's lines take their place: the document counts once), and marks the source document posted.
//
// One check, one rounding: a document is written only when its lines balance after rounding to the
// amount decimals, the voucher then needs no adjustment, and the GL voucher, the module lines' marks
// and the source document's mark are one unit of work: a refusal anywhere leaves the document waiting
// and no voucher behind. Un-posting deletes the voucher and resets the marks, under the guards of bulk
// un-posting: never a voucher dated before the first open GL period, never a consolidated one.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"

namespace zyl {

inline constexpr T_Result GL_MSG_NO_JV = 50;          // "Journal Voucher must be exist"
inline constexpr T_Result GL_MSG_DOC_HAS_NO_JV = 61;  // "Document has no Journal Voucher..."

// Optimisation of the voucher: 0 none, 1 debit lines, 2 credit lines, 3 both sides.
enum class T_Module_Optimize { None = 0, Debit = 1, Credit = 2, Both = 3 };

struct T_GL_Post_Rec {
  std::string JV_Type, Dict_Id, Doc_Id;
};

// The documents of an optimised run.
class T_GL_POST_DOC_LIST {
 public:
  void Add(std::string_view jv_type, std::string_view dict_id, std::string_view doc_id);
  int Count() const { return static_cast<int>(f_items.size()); }
  const T_GL_Post_Rec& Get_Node(int index) const { return f_items.at(static_cast<std::size_t>(index)); }
  void Clear() { f_items.clear(); }
  T_Logic Is_Doc_In_Class(std::string_view doc_id) const;
  // Ascending by dictionary + JV type + document joined as one text.
  void Sort();

 private:
  std::vector<T_GL_Post_Rec> f_items;
};

// What a document's posting gives back.
struct T_Module_Post_Result {
  std::string jv_type;
  std::string trans_no;
};

// The class of module-document posting: the documents of one source module and dictionary, whose
// lines wait in GL_MODULE_JV_TBL, written into GL vouchers through the voucher service. Load_Details
// reads one document's waiting lines (DOC_ID) and keeps what its first line says of the voucher;
// Post2GL_Jv writes that document into one voucher, Post2Optimize_GL_Jv several documents into one.
// Each posting is one unit of work with the module lines' marks and the source documents' marks.
class TC_GL_MODULE_JVR {
 public:
  TC_GL_MODULE_JVR(std::string_view session_id, std::string_view source_module, std::string_view dict_id);

  std::string SOURCE_MODULE, MODULE_DICT_ID, DOC_ID;
  // What the loaded document's first line says, and after a posting the voucher's.
  std::string Trans_No, GL_Jvr_Type, Trans_date, REF_NO;
  char Posted = '0';

  // The waiting lines of DOC_ID: -1106 when it has none.
  T_Result Load_Details();
  // The loaded document into one voucher of the type (empty: the first line's) dated the date (empty:
  // the first line's). 0, or GL message 61, 50, 56, a line's refusal, the save's code.
  T_Result Post2GL_Jv(std::string_view jv_type, std::string_view date, T_Logic preview, T_Module_Optimize optimize);
  // The documents into one voucher with the names and date.
  T_Result Post2Optimize_GL_Jv(const T_Strings& docs, std::string_view jv_type, T_Logic preview,
                               T_Module_Optimize optimize, std::string_view lname, std::string_view aname,
                               std::string_view date);

 private:
  T_Result Post_Documents(const T_Strings& docs, std::string_view jv_type, T_Logic preview,
                          T_Module_Optimize optimize, std::string_view date, std::string_view aname,
                          std::string_view lname, bool names_given);
  std::string f_session_id;
};

// Posts one waiting document of the source module's dictionary: 0 and the voucher's type and
// number; GL message 61 for a document without (waiting) lines, 50 without a JV type (none given and
// none on the lines), 56 when the lines do not balance, 4 for a line without account; otherwise the
// voucher save's code. The date is the voucher's (empty: the first line's).
T_Result Post_Module_Document(std::string_view session_id, std::string_view source_module, std::string_view jv_type,
                              T_Logic preview, T_Module_Optimize optimize, std::string_view date,
                              std::string_view doc_id, std::string_view dict_id, T_Module_Post_Result* posted);
// The optimised road: every run of documents with the same dictionary and JV type (the default type
// for documents without one) becomes one voucher with the given names and date. A failing run is
// rolled back and the others go on; the first failure's code.
T_Result Post_Module_Document_List(std::string_view session_id, T_GL_POST_DOC_LIST& list,
                                   std::string_view default_jv_type, T_Logic preview, T_Module_Optimize optimize,
                                   std::string_view aname, std::string_view lname, std::string_view date,
                                   std::string_view source_module);
// Un-posts the posted documents of the module (and dictionary, when given) dated in the range: the GL
// voucher deleted, the module lines back to waiting with an empty TRANS_NO, the source documents
// unmarked; each voucher one unit of work, the first failure stops the run.
T_Result UnPost_Module_Documents(std::string_view session_id, std::string_view source_module,
                                 std::string_view dict_id, std::string_view from_date, std::string_view to_date);

}  // namespace zyl
