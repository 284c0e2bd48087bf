// The header envelope: a password text, a remark text and a list, scrambled as one list with
// the built-in key.
#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/list_blocks.h"

namespace instrument_codec {

void EncDecClass::MiscHeaderWrite(const LongLst& org_list, const std::string& pass_txt,
                                  const std::string& rem_txt, LongLst& reply) {
  const int64_t n = org_list.Upper();
  if (n < 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
  LongLst plain;
  ListWriter w(plain);
  int64_t base = w.Text(0, pass_txt);
  base = w.Text(base, rem_txt);
  w.Long(base + 1, static_cast<int32_t>(n));
  w.Reserve(base + 1 + n);
  std::copy(org_list.data() + 1, org_list.data() + n + 1, plain.data() + base + 2);
  ListClose(plain, "", reply);
}

void EncDecClass::MiscHeaderReadnStrip(LongLst& ful_list, std::string& pass_txt,
                                       std::string& rem_txt, LongLst& reply) {
  pass_txt.clear();
  rem_txt.clear();
  reply.Redim(0);
  LongLst plain;
  ListOpen(ful_list, "", plain);
  if (plain.Upper() < 1) return;
  const ListReader r(plain);
  std::string pass;
  std::string rem;
  int64_t base = 0;
  int32_t n = 0;
  try {
    base = r.Text(base, pass);
    base = r.Text(base, rem);
    n = r.Long(base + 1);
  } catch (const AppError&) {
    return;  // texts running past the end: the envelope is damaged
  }
  if (n < 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
  if (base + 1 + int64_t{n} > r.Length()) return;
  pass_txt = std::move(pass);
  rem_txt = std::move(rem);
  reply.Redim(n);
  std::copy(plain.data() + base + 2, plain.data() + base + 2 + n, reply.data() + 1);
}

}  // namespace instrument_codec
