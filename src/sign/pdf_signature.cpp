// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF side of a signature, on qpdf: reading the signature fields of every revision, and
// writing a new one as an incremental update.
//
// qpdf rewrites whole files; an update must leave every byte before it alone. So qpdf parses
// the file, makes the new and changed objects and writes each one's text (unparse), and this
// file only appends those texts with their cross-reference section and trailer, then fills
// the /ByteRange and /Contents placeholders. The cross-reference section is a table, not a
// stream, and nothing is compressed: a PDF/A-1 file is PDF 1.4.
//
// Sub-filter adbe.pkcs7.detached: it is the one of PDF 1.4's signature handlers that holds a
// detached CMS over the byte ranges with SHA-256 (adbe.pkcs7.sha1 is SHA-1 only), and PDF/A-1
// is built on PDF 1.4; ETSI.CAdES.detached comes from later standards (PDF 2.0, PAdES) that a
// PDF/A-1 file does not claim. The CMS carries the CAdES attributes all the same.
#include <openssl/crypto.h>
#include <qpdf/qpdf-c.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "base/format.h"
#include "base/sha256.h"
#include "base/string_table.h"
#include "report/export.h"
#include "sign/appearance.h"
#include "sign/cms.h"
#include "sign/signing.h"

namespace valdix::sign {
namespace {

// Room for the CMS: the signer's certificate and a chain of two more, with RSA-4096 keys.
constexpr std::size_t kContentsBytes = 12288;
// Must match, character for character, what qpdf writes for the last three numbers of
// PlaceholderRange, since the update is searched for this text. It leaves 32 characters: three
// numbers of up to ten digits and two spaces.
constexpr char kByteRangePlaceholder[] = "1111111111 2222222222 3333333333";

// For faults in the PDF's structure. SignPdf puts "The report cannot be signed" before its text,
// whereas the text of a SigningRefused is a full sentence and is returned as it stands.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One qpdf session over bytes that outlive it.
class Session {
 public:
  // qpdf would otherwise print errors and warnings to standard error; here errors are kept in the
  // session and turned into exceptions by Check.
  explicit Session(std::string_view pdf) : q_(qpdf_init()) {
    qpdf_silence_errors(q_);
    qpdf_set_suppress_warnings(q_, QPDF_TRUE);
    qpdf_read_memory(q_, "report.pdf", pdf.data(), static_cast<unsigned long long>(pdf.size()),
                     nullptr);
    Check();
  }
  ~Session() { qpdf_cleanup(&q_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  qpdf_data q() const { return q_; }
  // The C interface does not throw: a failed call records its error and gives back a default
  // value. Callers may therefore make a run of calls and check once, but must do so before relying
  // on what those calls returned.
  void Check() const {
    if (!qpdf_has_error(q_)) return;
    throw PdfError(Translated("valdix-sign-pdf-unreadable", "the PDF structure cannot be read: %1",
                              {qpdf_get_error_full_text(q_, qpdf_get_error(q_))}));
  }

 private:
  qpdf_data q_;
};

// A missing key reads as null in qpdf, so absence, another type and an empty string all give an
// empty text.
std::string Text(qpdf_data q, qpdf_oh dict, const char* key) {
  const qpdf_oh value = qpdf_oh_get_key(q, dict, key);
  if (!qpdf_oh_is_string(q, value)) return {};
  return qpdf_oh_get_utf8_value(q, value);
}

// A range left at zeros marks a signature without a usable /ByteRange. It is still collected, and
// VerifyPdf then reports it as misshaped instead of overlooking it.
struct FoundSignature {
  std::array<long long, 4> range{};
  std::string contents;
  std::string reason;
  std::string time;  // /M
};

// Walks the field tree depth first and collects signature fields that have a value; an empty field
// waiting to be signed is skipped. The depth limit ends the walk when /Kids refer back to an
// ancestor.
void CollectFields(qpdf_data q, qpdf_oh fields, std::vector<FoundSignature>& found, int depth) {
  if (depth > 32 || !qpdf_oh_is_array(q, fields)) return;
  const int n = qpdf_oh_get_array_n_items(q, fields);
  for (int i = 0; i < n; ++i) {
    const qpdf_oh field = qpdf_oh_get_array_item(q, fields, i);
    if (!qpdf_oh_is_dictionary(q, field)) continue;
    const qpdf_oh value = qpdf_oh_get_key(q, field, "/V");
    if (qpdf_oh_is_name_and_equals(q, qpdf_oh_get_key(q, field, "/FT"), "/Sig") &&
        qpdf_oh_is_dictionary(q, value)) {
      FoundSignature s;
      const qpdf_oh range = qpdf_oh_get_key(q, value, "/ByteRange");
      if (qpdf_oh_is_array(q, range) && qpdf_oh_get_array_n_items(q, range) == 4) {
        for (int k = 0; k < 4; ++k) {
          s.range[static_cast<std::size_t>(k)] =
              qpdf_oh_get_int_value(q, qpdf_oh_get_array_item(q, range, k));
        }
      }
      const qpdf_oh contents = qpdf_oh_get_key(q, value, "/Contents");
      if (qpdf_oh_is_string(q, contents)) {
        std::size_t length = 0;
        const char* bytes = qpdf_oh_get_binary_string_value(q, contents, &length);
        s.contents.assign(bytes, length);
      }
      s.reason = Text(q, value, "/Reason");
      s.time = Text(q, value, "/M");
      found.push_back(std::move(s));
    }
    CollectFields(q, qpdf_oh_get_key(q, field, "/Kids"), found, depth + 1);
  }
}

// Sees the file as its last revision presents it, with signatures in the order of the form's
// fields. Given only the first part of a file, up to the end of a revision, it sees that revision
// instead, which VerifyPdf uses to look for removed signatures.
std::vector<FoundSignature> SignaturesOf(std::string_view pdf) {
  const Session session(pdf);
  const qpdf_data q = session.q();
  std::vector<FoundSignature> found;
  const qpdf_oh form = qpdf_oh_get_key(q, qpdf_get_root(q), "/AcroForm");
  if (qpdf_oh_is_dictionary(q, form)) {
    CollectFields(q, qpdf_oh_get_key(q, form, "/Fields"), found, 0);
  }
  session.Check();
  return found;
}

// The offsets just after each "%%EOF" and its end of line: where a revision ends.
std::vector<std::size_t> RevisionEnds(std::string_view pdf) {
  std::vector<std::size_t> ends;
  for (std::size_t at = pdf.find("%%EOF"); at != std::string_view::npos;
       at = pdf.find("%%EOF", at + 5)) {
    // Takes in at most one line end, as CR, LF or CR LF. For "%%EOF" at offset 100 followed by CR
    // LF the revision ends at 107.
    std::size_t end = at + 5;
    if (end < pdf.size() && pdf[end] == '\r') ++end;
    if (end < pdf.size() && pdf[end] == '\n') ++end;
    ends.push_back(end);
  }
  return ends;
}

// The offset that the last startxref names.
std::optional<long long> LastStartXref(std::string_view pdf) {
  // Searches from the end because each update appends its own startxref. From "startxref", a line
  // end and "1234" it reads 1234, which becomes /Prev of the next update.
  const std::size_t at = pdf.rfind("startxref");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + 9;
  while (i < pdf.size() && (pdf[i] == '\r' || pdf[i] == '\n' || pdf[i] == ' ')) ++i;
  const std::size_t from = i;
  while (i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9') ++i;
  return ParseInteger(pdf.substr(from, i - from));
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + FormatInteger(v); }

struct LocalTime {
  std::string pdfDate;  // "D:20270102104500+03'00'"
  std::string shown;    // "2027-01-02 10:45:00 +03:00"
};

// Adds the offset to the UTC time and then breaks the sum down as if it were UTC, which gives
// local clock values without using the machine's time zone. 07:45 UTC with 180 minutes becomes
// 10:45 and "+03'00'".
LocalTime LocalTimeOf(std::int64_t utc, int offsetMinutes) {
  const std::time_t t = static_cast<std::time_t>(utc + std::int64_t{offsetMinutes} * 60);
  struct tm p {};
  if (OPENSSL_gmtime(&t, &p) == nullptr)
    throw PdfError(Translated("valdix-sign-time-out-of-range", "the signing time is out of range"));
  const std::string date =
      FormatInteger(p.tm_year + 1900) + TwoDigits(p.tm_mon + 1) + TwoDigits(p.tm_mday);
  const std::string clock = TwoDigits(p.tm_hour) + TwoDigits(p.tm_min) + TwoDigits(p.tm_sec);
  // Splits the magnitude and writes the sign separately, since division of a negative number would
  // give two negative parts: -210 minutes become 210, then 3 and 30, written as "-03'30'".
  const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  const char sign = offsetMinutes < 0 ? '-' : '+';
  LocalTime out;
  out.pdfDate = "D:" + date + clock + sign + TwoDigits(off / 60) + "'" + TwoDigits(off % 60) + "'";
  out.shown = date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " +
              clock.substr(0, 2) + ":" + clock.substr(2, 2) + ":" + clock.substr(4, 2) + " " +
              sign + TwoDigits(off / 60) + ":" + TwoDigits(off % 60);
  return out;
}

// "D:20270102104500+03'00'" as "2027-01-02 10:45:00 +03:00"; the text itself when it is not
// in that form.
std::string ShownPdfDate(const std::string& d) {
  // 16 characters are "D:" and the 14 digits down to the seconds. A shorter date is shown as it
  // stands.
  if (d.size() < 16 || d.compare(0, 2, "D:") != 0) return d;
  std::string out = d.substr(2, 4) + "-" + d.substr(6, 2) + "-" + d.substr(8, 2) + " " +
                    d.substr(10, 2) + ":" + d.substr(12, 2) + ":" + d.substr(14, 2);
  // 22 characters reach the last digit of the offset's minutes, so the closing apostrophe may be
  // missing. A date with neither offset nor Z is shown without one, so the reader can tell that
  // the zone was not stated.
  if (d.size() >= 22 && (d[16] == '+' || d[16] == '-')) {
    out += std::string(" ") + d[16] + d.substr(17, 2) + ":" + d.substr(20, 2);
  } else if (d.size() >= 17 && d[16] == 'Z') {
    out += " +00:00";
  }
  return out;
}

std::string ObjectHeader(int id, int generation) {
  return FormatInteger(id) + " " + FormatInteger(generation) + " obj\n";
}

// The placeholder numbers of /ByteRange, written as zero-padded integers so that the real
// ones fit in their place.
qpdf_oh PlaceholderRange(qpdf_data q) {
  // The leading 0 is already final, because the first range starts at the file's first byte. The
  // other three are dummies with ten digits each, so the dictionary has its full length before the
  // real offsets are known.
  const qpdf_oh range = qpdf_oh_new_array(q);
  qpdf_oh_append_item(q, range, qpdf_oh_new_integer(q, 0));
  for (const long long v : {1111111111LL, 2222222222LL, 3333333333LL}) {
    qpdf_oh_append_item(q, range, qpdf_oh_new_integer(q, v));
  }
  return range;
}

// An array held by key in dict, or a new one put there; the object whose text changes
// when the array does is added to changed.
qpdf_oh ArrayIn(qpdf_data q, qpdf_oh dict, const char* key, std::set<qpdf_oh>& changed,
                qpdf_oh owner) {
  // An update rewrites whole numbered objects, so what matters is which object holds the array's
  // text. An array with a number of its own is rewritten alone; a direct one has object id 0 and
  // lives in the text of `owner`, which must be an indirect object.
  qpdf_oh array = qpdf_oh_get_key(q, dict, key);
  if (!qpdf_oh_is_array(q, array)) {
    array = qpdf_oh_new_array(q);
    qpdf_oh_replace_key(q, dict, key, array);
    array = qpdf_oh_get_key(q, dict, key);
    changed.insert(owner);
  } else if (qpdf_oh_get_object_id(q, array) != 0) {
    changed.insert(array);
  } else {
    changed.insert(owner);
  }
  return array;
}

struct Update {
  std::string bytes;           // the whole new file
  std::size_t contentsAt = 0;  // offset of the '<' of /Contents
};

// Works in stages: build the new objects in qpdf, collect the text of new and changed ones, append
// them with table and trailer, then fill in /ByteRange. /Contents still holds zeros on return,
// because the CMS can only be made over the finished bytes.
Update AppendSignatureUpdate(std::string_view pdf, const SignRequest& request, const Signer& signer,
                             const LocalTime& when, int fieldNumber) {
  const Session session(pdf);
  const qpdf_data q = session.q();
  const qpdf_oh root = qpdf_get_root(q);
  const int pages = qpdf_get_num_pages(q);
  session.Check();
  if (pages <= 0) throw PdfError(Translated("valdix-sign-no-page", "the PDF has no page"));
  const std::optional<long long> previous = LastStartXref(pdf);
  if (!previous) throw PdfError(Translated("valdix-sign-no-startxref", "the PDF has no startxref"));

  // `changed` holds objects of the existing file that must be written again, while `added` and
  // `streams` below hold new ones. A change to an existing object that is not recorded here would
  // be missing from the update.
  std::set<qpdf_oh> changed;
  const qpdf_oh sig = qpdf_oh_new_dictionary(q);
  qpdf_oh_replace_key(q, sig, "/Type", qpdf_oh_new_name(q, "/Sig"));
  qpdf_oh_replace_key(q, sig, "/Filter", qpdf_oh_new_name(q, "/Adobe.PPKLite"));
  qpdf_oh_replace_key(q, sig, "/SubFilter", qpdf_oh_new_name(q, "/adbe.pkcs7.detached"));
  qpdf_oh_replace_key(q, sig, "/ByteRange", PlaceholderRange(q));
  // Reserves the room for the CMS: 12288 zero bytes are written as 24576 hex digits between angle
  // brackets.
  const std::string zeros(kContentsBytes, '\0');
  qpdf_oh_replace_key(q, sig, "/Contents",
                      qpdf_oh_new_binary_string(q, zeros.data(), zeros.size()));
  qpdf_oh_replace_key(q, sig, "/M", qpdf_oh_new_string(q, when.pdfDate.c_str()));
  qpdf_oh_replace_key(q, sig, "/Name", qpdf_oh_new_unicode_string(q, signer.commonName.c_str()));
  qpdf_oh_replace_key(q, sig, "/Reason",
                      qpdf_oh_new_unicode_string(q, MeaningCaption(request.meaning)));
  // As an indirect object the dictionary gets a text of its own in the update, which makes its
  // placeholders easy to locate, and the field's /V can refer to it.
  const qpdf_oh sigRef = qpdf_make_indirect_object(q, sig);

  const std::string name = "Signature" + FormatInteger(fieldNumber);
  std::vector<Placement> placements = request.placements;
  // Placements given in the request win. Otherwise each page's design is read from its /PieceInfo;
  // a page without one adds an empty entry, so that the list's index stays the page number.
  if (placements.empty()) {
    std::vector<std::string> designs;
    for (int i = 0; i < pages; ++i) {
      const qpdf_oh page = qpdf_get_page_n(q, static_cast<size_t>(i));
      const qpdf_oh piece =
          qpdf_oh_get_key(q, qpdf_oh_get_key(q, page, "/PieceInfo"), kPdfPieceInfoName);
      designs.push_back(Text(q, qpdf_oh_get_key(q, piece, "/Private"), "/Design"));
    }
    placements = ManifestationPlacements(designs, request.meaning, signer.commonName, when.shown);
  }
  if (placements.empty()) placements.push_back(Placement{});  // invisible, on the first page
  std::vector<qpdf_oh> added{sigRef};
  // The field is one widget, on the first page with its line; the other pages show the same
  // appearance as a locked stamp of the same update. (A field with a widget per page as its
  // kids is as valid, but common readers then count each widget as a signature of its own.)
  qpdf_oh fieldRef = 0;
  std::vector<std::pair<qpdf_oh, std::string>> streams;  // appearance streams and their data
  for (const Placement& place : placements) {
    // Page numbers count from 0. The test comes before the page is fetched, so a wrong placement
    // stops the update before any of its bytes are written.
    if (place.page < 0 || place.page >= pages) {
      throw PdfError(Translated("valdix-sign-line-off-pages", "a signature line is off the pages"));
    }
    const qpdf_oh page = qpdf_get_page_n(q, static_cast<size_t>(place.page));
    const double width = place.right - place.left, height = place.top - place.bottom;
    const qpdf_oh ap = qpdf_oh_new_stream(q);
    const qpdf_oh apDict = qpdf_oh_get_dict(q, ap);
    qpdf_oh_replace_key(q, apDict, "/Type", qpdf_oh_new_name(q, "/XObject"));
    qpdf_oh_replace_key(q, apDict, "/Subtype", qpdf_oh_new_name(q, "/Form"));
    const qpdf_oh bbox = qpdf_oh_new_array(q);
    // The appearance has its origin at its own lower left corner, and its box has the size of
    // /Rect, so it is shown unscaled. A placement from (100, 50) to (300, 80) gives the box 0 0
    // 200 30.
    for (const double v : {0.0, 0.0, width, height})
      qpdf_oh_append_item(q, bbox, qpdf_oh_new_real_from_double(q, v, 3));
    qpdf_oh_replace_key(q, apDict, "/BBox", bbox);
    qpdf_oh_replace_key(q, apDict, "/Resources", qpdf_oh_new_dictionary(q));
    qpdf_oh_replace_stream_data(q, ap,
                                reinterpret_cast<const unsigned char*>(place.appearance.data()),
                                place.appearance.size(), qpdf_oh_new_null(q), qpdf_oh_new_null(q));
    // Kept beside the handle because the stream's object is put together by hand further down,
    // from its dictionary and these bytes.
    streams.emplace_back(ap, place.appearance);

    const qpdf_oh widget = qpdf_oh_new_dictionary(q);
    const bool field = fieldRef == 0;
    qpdf_oh_replace_key(q, widget, "/Type", qpdf_oh_new_name(q, "/Annot"));
    qpdf_oh_replace_key(q, widget, "/Subtype", qpdf_oh_new_name(q, field ? "/Widget" : "/Stamp"));
    // Print, ReadOnly and Locked: PDF/A wants every annotation printed.
    qpdf_oh_replace_key(q, widget, "/F", qpdf_oh_new_integer(q, 196));
    if (field) {
      qpdf_oh_replace_key(q, widget, "/FT", qpdf_oh_new_name(q, "/Sig"));
      qpdf_oh_replace_key(q, widget, "/T", qpdf_oh_new_string(q, name.c_str()));
      qpdf_oh_replace_key(q, widget, "/V", sigRef);
    }
    qpdf_oh_replace_key(q, widget, "/P", page);
    const qpdf_oh rect = qpdf_oh_new_array(q);
    for (const double v : {place.left, place.bottom, place.right, place.top}) {
      qpdf_oh_append_item(q, rect, qpdf_oh_new_real_from_double(q, v, 3));
    }
    qpdf_oh_replace_key(q, widget, "/Rect", rect);
    const qpdf_oh appearances = qpdf_oh_new_dictionary(q);
    qpdf_oh_replace_key(q, appearances, "/N", ap);
    qpdf_oh_replace_key(q, widget, "/AP", appearances);
    const qpdf_oh widgetRef = qpdf_make_indirect_object(q, widget);
    if (field) fieldRef = widgetRef;
    added.push_back(widgetRef);
    // Adding the annotation changes the page, or its /Annots array when that is an object of its
    // own; ArrayIn records whichever it is.
    qpdf_oh_append_item(q, ArrayIn(q, page, "/Annots", changed, page), widgetRef);
  }

  // Finds the object that holds the form's text: the form itself when it is indirect, otherwise
  // the catalog. It is always written again, because /SigFlags is set in it.
  qpdf_oh form = qpdf_oh_get_key(q, root, "/AcroForm");
  qpdf_oh formOwner = root;
  if (!qpdf_oh_is_dictionary(q, form)) {
    qpdf_oh_replace_key(q, root, "/AcroForm", qpdf_oh_new_dictionary(q));
    form = qpdf_oh_get_key(q, root, "/AcroForm");
  } else if (qpdf_oh_get_object_id(q, form) != 0) {
    formOwner = form;
  }
  changed.insert(formOwner);
  // 3 combines SignaturesExist (1) and AppendOnly (2); the second tells other programs to save by
  // appending, since a full rewrite would break the signature.
  qpdf_oh_replace_key(q, form, "/SigFlags", qpdf_oh_new_integer(q, 3));
  // Only the field is listed in the form. The stamps on other pages hang on their page's /Annots
  // alone, so they are not counted as further signatures.
  qpdf_oh_append_item(q, ArrayIn(q, form, "/Fields", changed, formOwner), fieldRef);
  session.Check();

  // The objects in number order, each with its text (two handles may name one object).
  std::map<std::pair<int, int>, qpdf_oh> changedById;
  for (const qpdf_oh oh : changed) {
    changedById[{qpdf_oh_get_object_id(q, oh), qpdf_oh_get_generation(q, oh)}] = oh;
  }
  // An object made in this session is written from `added`; leaving it in the map as well would
  // put it into the update twice.
  for (const qpdf_oh oh : added) changedById.erase({qpdf_oh_get_object_id(q, oh), 0});
  std::vector<std::pair<std::pair<int, int>, std::string>> objects;
  objects.reserve(changedById.size() + added.size() + streams.size());
  for (const auto& [id, oh] : changedById) objects.push_back({id, qpdf_oh_unparse_resolved(q, oh)});
  for (const qpdf_oh oh : added) {
    objects.push_back({{qpdf_oh_get_object_id(q, oh), 0}, qpdf_oh_unparse_resolved(q, oh)});
  }
  // qpdf gives the text of a stream's dictionary but not its data, so the whole object is composed
  // here. /Length counts the data alone, without the line end before "endstream".
  for (auto& [ap, data] : streams) {
    const qpdf_oh dict = qpdf_oh_get_dict(q, ap);
    qpdf_oh_replace_key(q, dict, "/Length",
                        qpdf_oh_new_integer(q, static_cast<long long>(data.size())));
    objects.push_back(
        {{qpdf_oh_get_object_id(q, ap), 0},
         std::string(qpdf_oh_unparse_resolved(q, dict)) + "\nstream\n" + data + "\nendstream"});
  }
  session.Check();
  // The cross-reference table below needs ascending numbers to form its runs, and it pairs
  // offsets[k] with objects[k], so the order must not change after this.
  std::sort(objects.begin(), objects.end());
  for (const auto& [id, text] : objects) {
    // Object id 0 means a direct object, which has no place in a cross-reference table. Stopping
    // here avoids writing an update that readers could not resolve.
    if (id.first <= 0) {
      throw PdfError(
          Translated("valdix-sign-object-unnumbered", "an object of the update has no number"));
    }
  }

  Update update;
  update.bytes.reserve(pdf.size() + kContentsBytes * 2 + 8192);
  // The old file is copied unchanged to the front, so its offsets, and with them the byte ranges
  // of earlier signatures, still hold. Everything from here on only appends, until the placeholder
  // is filled.
  update.bytes.assign(pdf);
  if (update.bytes.back() != '\n') update.bytes += '\n';
  std::vector<std::pair<int, std::size_t>> offsets;
  std::size_t sigAt = 0;
  const int sigId = qpdf_oh_get_object_id(q, sigRef);
  for (const auto& [id, text] : objects) {
    // The offset is taken before the object's header is written, because a cross-reference entry
    // must point to the object number itself.
    offsets.emplace_back(id.first, update.bytes.size());
    if (id.first == sigId) sigAt = update.bytes.size();
    update.bytes += ObjectHeader(id.first, id.second) + text + "\nendobj\n";
  }
  int size = 0;
  const qpdf_oh trailer = qpdf_get_trailer(q);
  size = static_cast<int>(qpdf_oh_get_int_value(q, qpdf_oh_get_key(q, trailer, "/Size")));
  // /Size must be one more than the highest object number in the whole file, not in the update.
  // With an old size of 50 and new objects 50 to 52 it becomes 53.
  for (const auto& [id, at] : offsets) size = std::max(size, id + 1);

  const std::size_t xrefAt = update.bytes.size();
  update.bytes += "xref\n";
  // Writes one subsection for each run of consecutive numbers: objects 3, 7, 50, 51 and 52 give
  // the headings "3 1", "7 1" and "50 3".
  for (std::size_t i = 0; i < offsets.size();) {
    std::size_t j = i + 1;
    while (j < offsets.size() && offsets[j].first == offsets[j - 1].first + 1) ++j;
    update.bytes +=
        FormatInteger(offsets[i].first) + " " + FormatInteger(static_cast<long long>(j - i)) + "\n";
    for (std::size_t k = i; k < j; ++k) {
      char entry[24];
      // An entry has to be exactly 20 bytes, as readers compute its position: ten digits, a space,
      // five digits, a space, "n", and a space with a line feed as the two-byte line end.
      std::snprintf(entry, sizeof entry, "%010llu %05d n \n",
                    static_cast<unsigned long long>(offsets[k].second), objects[k].first.second);
      update.bytes += entry;
    }
    i = j;
  }
  const qpdf_oh next = qpdf_oh_new_dictionary(q);
  qpdf_oh_replace_key(q, next, "/Size", qpdf_oh_new_integer(q, size));
  // The new trailer stands for the whole file, so it must again name the catalog, the information
  // dictionary and the file identifier. /Prev leads back to the older table for the objects not
  // rewritten here.
  for (const char* key : {"/Root", "/Info", "/ID"}) {
    if (qpdf_oh_has_key(q, trailer, key)) {
      qpdf_oh_replace_key(q, next, key, qpdf_oh_get_key(q, trailer, key));
    }
  }
  qpdf_oh_replace_key(q, next, "/Prev", qpdf_oh_new_integer(q, *previous));
  update.bytes += std::string("trailer\n") + qpdf_oh_unparse(q, next) + "\nstartxref\n" +
                  FormatInteger(static_cast<long long>(xrefAt)) + "\n%%EOF\n";
  session.Check();

  // The placeholders, found in the signature dictionary's own text.
  const std::string hexZeros = "<" + std::string(kContentsBytes * 2, '0') + ">";
  // The search starts at the signature object, so that equal text in the old part of the file
  // cannot be taken for these placeholders. Not finding one means that qpdf wrote the dictionary
  // in another form than expected.
  update.contentsAt = update.bytes.find(hexZeros, sigAt);
  const std::size_t rangeAt = update.bytes.find(kByteRangePlaceholder, sigAt);
  if (update.contentsAt == std::string::npos || rangeAt == std::string::npos) {
    throw PdfError(Translated("valdix-sign-placeholders",
                              "the signature's placeholders were not written as expected"));
  }
  // The gap runs from '<' up to and including '>'. With /Contents at 100000 it ends at 100000 +
  // 24578 = 124578, and in a file of 130000 bytes the second range has 5422 bytes.
  const std::size_t gapEnd = update.contentsAt + hexZeros.size();
  std::string numbers = FormatInteger(static_cast<long long>(update.contentsAt)) + " " +
                        FormatInteger(static_cast<long long>(gapEnd)) + " " +
                        FormatInteger(static_cast<long long>(update.bytes.size() - gapEnd));
  // Spaces fill the text up to the placeholder's 32 characters, so that no byte after it moves and
  // the offsets just written stay true: "100000 124578 5422" has 18 characters and gets 14 spaces.
  // This has to happen before signing, as these numbers are themselves signed.
  numbers.resize(std::strlen(kByteRangePlaceholder), ' ');
  update.bytes.replace(rangeAt, numbers.size(), numbers);
  return update;
}

// Writes two digits per byte, the high half first: 0xAF gives "AF". The cast to unsigned char
// matters because a negative char would index outside the digits.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Why a signature of this meaning by this signer may not follow the ones before it; empty
// when it may. The same rule refuses a signing (`sentence`: the text starts one) and fails a
// verification (within a line that names the signature).
std::string MeaningRefusal(const std::vector<SignatureCheck>& before, Meaning meaning,
                           const Signer& signer, const Policy& policy, bool sentence) {
  // Only an approval depends on what came before it; signatures with another meaning are accepted
  // in whatever order they come.
  if (meaning != Meaning::Approved) return {};
  const auto performed = [](const SignatureCheck& c) { return c.meaning == Meaning::Performed; };
  if (std::none_of(before.begin(), before.end(), performed)) {
    return sentence ? Translated("valdix-sign-approval-first",
                                 "An approval needs a \"performed\" signature before it")
                    : Translated("valdix-sign-approval-needs-performed",
                                 "an approval needs a \"performed\" signature before it");
  }
  if (!policy.separateApprover) return {};
  for (const SignatureCheck& c : before) {
    // Either match is enough. The subject still matches when the same person signs with a renewed
    // certificate, whose hash differs.
    if (performed(c) &&
        (c.signer.subject == signer.subject || c.signer.certSha256 == signer.certSha256)) {
      return sentence ? Translated("valdix-sign-approver-performed",
                                   "The approver must not be the performer: %1 signed as "
                                   "performer (SeparateApprover in [Signatures])",
                                   {signer.commonName})
                      : Translated("valdix-sign-approver-is-performer",
                                   "the approver must not be the performer: %1 signed as "
                                   "performer (SeparateApprover in [Signatures])",
                                   {signer.commonName});
    }
  }
  return {};
}

std::string CannotSign(std::string_view why) {
  return Translated("valdix-sign-cannot-sign", "The report cannot be signed: %1", {why});
}

}  // namespace

// Collects problems instead of stopping at the first. It returns early only when the file is not a
// PDF or its structure cannot be read, since nothing further could then be checked.
Verification VerifyPdf(std::string_view pdf, const Policy& policy) {
  const std::string& trustAnchorsFile = policy.trustAnchorsFile;
  Verification v;
  v.fileSha256 = valdix::Sha256Hex(pdf);
  v.unsignedSize = pdf.size();
  if (!pdf.starts_with("%PDF-")) {
    v.problems.push_back(Translated("valdix-sign-not-pdf", "the file is not a PDF"));
    return v;
  }
  v.pdf = true;
  std::vector<FoundSignature> found;
  try {
    found = SignaturesOf(pdf);
  } catch (const std::exception& e) {
    v.problems.push_back(e.what());
    return v;
  }
  const std::vector<std::size_t> ends = RevisionEnds(pdf);
  // Ranges compare number by number and normally all begin with 0, so the start of the gap
  // decides. As each update is appended, this is the order of signing, on which the meaning rules
  // and the checks of later bytes below depend.
  std::sort(found.begin(), found.end(),
            [](const FoundSignature& a, const FoundSignature& b) { return a.range < b.range; });
  std::size_t firstSigned = pdf.size();
  for (const FoundSignature& s : found) {
    SignatureCheck c;
    c.reason = s.reason;
    c.meaning = MeaningOfCaption(s.reason);
    c.timeText = ShownPdfDate(s.time);
    const auto [start, gapStart, gapEnd, tail] = s.range;
    // These tests must pass before the offsets are used to cut the file. Both numbers are known
    // not to be negative when they are added, and the sum is unsigned, so very large values cannot
    // overflow past the comparison with the file's size.
    const bool shaped =
        start == 0 && gapStart > 0 && gapEnd > gapStart && tail >= 0 &&
        static_cast<unsigned long long>(gapEnd) + static_cast<unsigned long long>(tail) <=
            pdf.size();
    if (!shaped) {
      c.problem =
          Translated("valdix-sign-range-misshaped", "its /ByteRange does not describe the file");
      // The entry is kept although nothing more can be checked, so that v.signatures and `found`
      // stay in step and the problem is listed below.
      v.signatures.push_back(std::move(c));
      continue;
    }
    const auto g0 = static_cast<std::size_t>(gapStart), g1 = static_cast<std::size_t>(gapEnd);
    c.revisionEnd = g1 + static_cast<std::size_t>(tail);
    c.revisionSha256 = valdix::Sha256Hex(pdf.substr(0, c.revisionEnd));
    firstSigned = std::min(firstSigned, g0);
    // The bytes between the two ranges are covered by no digest, so they may hold nothing but one
    // hex string with its brackets. Other content there could change without affecting the
    // signature.
    const std::string_view gap = pdf.substr(g0, g1 - g0);
    const bool hexGap = gap.size() >= 2 && gap.front() == '<' && gap.back() == '>' &&
                        gap.substr(1, gap.size() - 2).find_first_not_of("0123456789abcdefABCDEF") ==
                            std::string_view::npos;
    // A range that stops short of the end of its revision would leave some of that revision's
    // bytes unsigned. The line end after "%%EOF" counts as part of the revision.
    const bool atRevisionEnd = std::find(ends.begin(), ends.end(), c.revisionEnd) != ends.end();
    const CmsCheck cms = CheckCms(
        s.contents, {pdf.substr(0, g0), pdf.substr(g1, c.revisionEnd - g1)}, trustAnchorsFile);
    c.signer = cms.signer;
    c.signingTimeUtc = cms.signingTimeUtc;
    c.chained = cms.chained;
    c.chainStatus = cms.chainStatus;
    // All three conditions are needed: the CMS vouches only for the bytes it was given, while the
    // other two show that those bytes are the whole revision. When several fail, the fault of the
    // gap is reported first, then the revision's end, then the CMS's own problem.
    c.intact = cms.intact && hexGap && atRevisionEnd;
    if (!hexGap) {
      c.problem = Translated("valdix-sign-gap-not-contents",
                             "the bytes it leaves out are more than its /Contents");
    } else if (!atRevisionEnd) {
      c.problem = Translated("valdix-sign-revision-uncovered",
                             "it does not cover its revision up to its end");
    } else {
      c.problem = cms.problem;
    }
    v.signatures.push_back(std::move(c));
  }
  // The unsigned report ends where the last revision before the first signature ends.
  if (!found.empty()) {
    // With revisions ending at 5000 and 21000 and the first gap at 12000, the unsigned report is
    // the first 5000 bytes. It stays 0 when no revision ends before that gap.
    std::size_t unsignedEnd = 0;
    for (const std::size_t end : ends) {
      if (end <= firstSigned) unsignedEnd = std::max(unsignedEnd, end);
    }
    v.unsignedSize = unsignedEnd;
  }
  v.unsignedSha256 = valdix::Sha256Hex(pdf.substr(0, v.unsignedSize));

  for (std::size_t i = 0; i < v.signatures.size(); ++i) {
    const SignatureCheck& c = v.signatures[i];
    const std::string number = FormatInteger(static_cast<long long>(i) + 1);
    const std::string which =
        c.signer.commonName.empty()
            ? Translated("valdix-sign-signature-number", "signature %1", {number})
            : Translated("valdix-sign-signature-of", "signature %1 (%2)",
                         {number, c.signer.commonName});
    // Integrity, chain and meaning are reported separately, so one signature can add several
    // lines.
    if (!c.intact) v.problems.push_back(which + ": " + c.problem);
    if (!c.chained) v.problems.push_back(which + ": " + c.chainStatus);
    if (!c.meaning) {
      v.problems.push_back(which + ": " +
                           Translated("valdix-sign-meaning-unknown",
                                      "its meaning \"%1\" is none of Valdix's", {c.reason}));
    } else {
      // Only the signatures before this one count, so a "performed" signature added after an
      // approval does not make that approval valid.
      const std::vector<SignatureCheck> before(v.signatures.begin(),
                                               v.signatures.begin() + static_cast<long>(i));
      const std::string refusal = MeaningRefusal(before, *c.meaning, c.signer, policy, false);
      if (!refusal.empty()) {
        std::string text = which + ": ";
        text += refusal;
        v.problems.push_back(std::move(text));
      }
    }
  }
  // Ranges of earlier signatures end before later updates, which is normal. The last one has to
  // reach the end of the file, or some bytes are vouched for by nobody.
  if (!v.signatures.empty() && v.signatures.back().revisionEnd != pdf.size()) {
    v.problems.push_back(Translated("valdix-sign-bytes-after",
                                    "bytes follow the last signature that no signature covers: "
                                    "the file was changed after it was signed"));
  }
  // Each signed revision's signatures must still be in the file: a later update that drops
  // one and adds its own would otherwise pass.
  for (std::size_t i = 0; i + 1 < v.signatures.size(); ++i) {
    const std::size_t end = v.signatures[i].revisionEnd;
    if (end == 0 || end > pdf.size()) continue;
    try {
      for (const FoundSignature& earlier : SignaturesOf(pdf.substr(0, end))) {
        if (std::none_of(found.begin(), found.end(),
                         [&](const FoundSignature& s) { return s.range == earlier.range; })) {
          v.problems.push_back(Translated("valdix-sign-signature-removed",
                                          "a signature of an earlier revision was removed from "
                                          "the file"));
        }
      }
    } catch (const std::exception& e) {
      v.problems.push_back(
          Translated("valdix-sign-earlier-revision", "an earlier revision: %1", {e.what()}));
    }
  }
  return v;
}

// Returns an empty text on success and otherwise the reason. `result` is filled in only at the
// very end, so after a refusal it is as the caller left it.
std::string SignPdf(const SignRequest& request, SignResult& result) {
  try {
    if (!request.pdf.starts_with("%PDF-")) {
      return Translated("valdix-sign-only-pdf",
                        "Only a PDF report can be signed; an HTML or RTF report is tied to the "
                        "record by its history entry, which holds its SHA-256");
    }
    if (request.policy.trustAnchorsFile.empty()) {
      return Translated("valdix-sign-no-anchors",
                        "No trust anchors are configured: name a PEM file of the laboratory's CA "
                        "certificates as TrustAnchors in the section [Signatures] of the settings");
    }
    // Signatures already present must verify first, under the same policy, so a new one is not put
    // on top of a broken file. This needs the anchors, which is why their absence is refused
    // before this step.
    const Verification before = VerifyPdf(request.pdf, request.policy);
    if (!before.ok()) {
      std::string why;
      for (std::size_t i = 0; i < before.problems.size(); ++i) {
        why += (i ? "; " : "") + before.problems[i];
      }
      return CannotSign(why);
    }
    const Credential credential(request.pkcs12, request.password);
    // Must come before anything is built, because Sign itself would also accept an expired or
    // unsuitable certificate.
    credential.CheckForSigning(request.policy.trustAnchorsFile, request.timeUtc);
    const Signer& signer = credential.signer();
    if (std::string refusal =
            MeaningRefusal(before.signatures, request.meaning, signer, request.policy, true);
        !refusal.empty()) {
      return refusal;
    }
    const LocalTime when = LocalTimeOf(request.timeUtc, request.utcOffsetMinutes);
    // Field names count on from the signatures present, so the first is "Signature1" and, after
    // two signatures, the next is "Signature3".
    Update update = AppendSignatureUpdate(request.pdf, request, signer, when,
                                          static_cast<int>(before.signatures.size()) + 1);
    // Repeats the gap that /ByteRange describes: the digits of the room and the two brackets. If
    // the two ever differed, the signature would be made over other bytes than a reader checks.
    const std::size_t gapEnd = update.contentsAt + 2 + kContentsBytes * 2;
    const std::string_view bytes(update.bytes);
    // The views point into update.bytes, so signing has to be finished before the string is
    // modified below.
    const std::string cms = credential.Sign(
        {bytes.substr(0, update.contentsAt), bytes.substr(gapEnd)}, request.timeUtc);
    // A CMS larger than the room would overwrite the closing bracket and the bytes after it. The
    // size depends on the certificates in the chain, so it is known only once the signature is
    // made.
    if (cms.size() > kContentsBytes) {
      return Translated("valdix-sign-too-large",
                        "The signature (%1 bytes with its certificates) does not fit the room of "
                        "%2 bytes",
                        {FormatInteger(static_cast<long long>(cms.size())),
                         FormatInteger(static_cast<long long>(kContentsBytes))});
    }
    const std::string hex = Hex(cms);
    // Starts one past '<' and replaces as many digits as it writes, so the file keeps its length.
    // A CMS of 3000 bytes takes 6000 digits and leaves 18576 zeros as filling. The gap is not
    // signed, so filling it does not disturb the digest.
    update.bytes.replace(update.contentsAt + 1, hex.size(), hex);
    result.pdf = std::move(update.bytes);
    result.signer = signer;
    result.timeText = when.shown;
    return {};
  } catch (const SigningRefused& e) {
    // This handler must precede the general one, because SigningRefused also derives from
    // std::exception and would otherwise get the "cannot be signed" prefix.
    return e.what();
  } catch (const std::exception& e) {
    return CannotSign(e.what());
  }
}

}  // namespace valdix::sign
