// SPDX-License-Identifier: GPL-3.0-or-later
#include "sign/cms.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>

#include "base/format.h"
#include "base/sha256.h"
#include "base/string_table.h"

namespace valdix::sign {
namespace {

// Makes the free function part of the deleter's type, so the aliases below carry no function
// pointer of their own and an object cannot be paired with the wrong release call. unique_ptr
// skips a null pointer, so Free is reached only with an object to release.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using X509Ptr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Freer<CMS_ContentInfo, CMS_ContentInfo_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Freer<X509_STORE, X509_STORE_free>>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, Freer<X509_STORE_CTX, X509_STORE_CTX_free>>;
using P12Ptr = std::unique_ptr<PKCS12, Freer<PKCS12, PKCS12_free>>;

// Releases each certificate and then the stack itself; freeing the stack alone would leave the
// certificates' references held. It is a plain function so that it can serve as Freer's template
// argument.
void FreeCerts(STACK_OF(X509) * certs) { sk_X509_pop_free(certs, X509_free); }
using CertsPtr = std::unique_ptr<STACK_OF(X509), Freer<STACK_OF(X509), FreeCerts>>;

// The hashing elsewhere starts libcrypto without its table of digests and ciphers by name,
// which certificate and CMS checks look algorithms up in: the ones signatures use are added
// here, once (the table's own initialisation cannot run after that start).
void AddAlgorithms() {
  // The static's initialiser runs once per process, even when several threads arrive together. The
  // Credential constructor and CheckCms both call this before they parse anything, and a new entry
  // point into this code must do the same.
  static const bool added = [] {
    for (const EVP_MD* md : {EVP_sha1(), EVP_sha224(), EVP_sha256(), EVP_sha384(), EVP_sha512()}) {
      EVP_add_digest(md);
    }
    for (const EVP_CIPHER* c :
         {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc(), EVP_des_ede3_cbc()}) {
      EVP_add_cipher(c);
    }
    return true;
  }();
  (void)added;
}

// The first error of OpenSSL's queue, in its words, and the queue emptied.
std::string OpenSslReason() {
  // ERR_get_error takes the oldest entry, which is usually the root cause; later entries tend to
  // be the layers that reported it onwards. Clearing the rest keeps them from being blamed for a
  // later, unrelated failure.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return Translated("valdix-sign-unknown-reason", "unknown reason");
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Prints the name into a memory BIO. The BIO owns that buffer and does not terminate it, so the
// text is copied by length before the BIO is released on return.
std::string NameText(const X509_NAME* name, unsigned long flags) {
  const BioPtr bio(BIO_new(BIO_s_mem()));
  X509_NAME_print_ex(bio.get(), name, 0, flags);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

// Takes the first common name of the subject, converted to UTF-8 from whatever string type the
// certificate uses. Returns an empty text when there is none or it cannot be converted; VerifyPdf
// then names the signature by its number alone.
std::string CommonName(const X509* cert) {
  const X509_NAME* name = X509_get_subject_name(cert);
  const int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (at < 0) return {};
  const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at));
  unsigned char* utf8 = nullptr;
  const int size = ASN1_STRING_to_UTF8(&utf8, value);
  if (size < 0) return {};
  std::string text(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(size));
  OPENSSL_free(utf8);
  return text;
}

// Gathers what identifies a signer. MeaningRefusal later compares subject and certSha256 to tell
// whether two signatures come from the same person, so both have to be derived in one way for a
// credential and for a certificate found in a CMS.
Signer SignerOf(const X509* cert) {
  Signer s;
  s.commonName = CommonName(cert);
  // Dropping the ESC_MSB flag keeps letters outside ASCII as readable UTF-8; with it each of their
  // bytes would appear as a backslash and two hex digits.
  s.subject = NameText(X509_get_subject_name(cert), XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  unsigned char* der = nullptr;
  // With a null output pointer i2d_X509 allocates the buffer itself, which is why it is released
  // with OPENSSL_free below. If the encoding fails, certSha256 stays empty.
  const int size = i2d_X509(cert, &der);
  if (size > 0) {
    s.certSha256 = valdix::Sha256Hex(
        std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(size)));
  }
  OPENSSL_free(der);
  return s;
}

// "2027-01-02 07:45:00 UTC" for a certificate's dates.
std::string TimeText(const ASN1_TIME* t) {
  struct tm parts {};
  // An unreadable date becomes words instead of an error, because this text only fills in a
  // refusal that is already being made.
  if (ASN1_TIME_to_tm(t, &parts) != 1) {
    return Translated("valdix-sign-unreadable-date", "an unreadable date");
  }
  const auto two = [](int v) { return (v < 10 ? "0" : "") + FormatInteger(v); };
  return FormatInteger(parts.tm_year + 1900) + "-" + two(parts.tm_mon + 1) + "-" +
         two(parts.tm_mday) + " " + two(parts.tm_hour) + ":" + two(parts.tm_min) + ":" +
         two(parts.tm_sec) + " UTC";
}

// Formats seconds since 1970 as ISO 8601 in UTC: 1798875900 gives "2027-01-02T07:45:00Z". struct
// tm counts years from 1900 and months from 0, hence the additions. A time that cannot be
// converted gives an empty text, which CheckCms treats as no signing time.
std::string IsoUtc(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  struct tm parts {};
  if (OPENSSL_gmtime(&t, &parts) == nullptr) return {};
  const auto two = [](int v) { return (v < 10 ? "0" : "") + FormatInteger(v); };
  return FormatInteger(parts.tm_year + 1900) + "-" + two(parts.tm_mon + 1) + "-" +
         two(parts.tm_mday) + "T" + two(parts.tm_hour) + ":" + two(parts.tm_min) + ":" +
         two(parts.tm_sec) + "Z";
}

// The anchors of a PEM file; throws SigningRefused naming the file when it has none.
StorePtr AnchorStore(const std::string& file) {
  StorePtr store(X509_STORE_new());
  const BioPtr bio(BIO_new_file(file.c_str(), "rb"));
  if (!bio) {
    ERR_clear_error();
    throw SigningRefused(Translated("valdix-sign-anchors-unreadable",
                                    "The trust anchors file %1 cannot be read", {file}));
  }
  int count = 0;
  // Reads until no further certificate can be parsed, which is also how the end of the file shows
  // itself. The store takes its own reference, so the one read here is released each time.
  while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    X509_STORE_add_cert(store.get(), cert);
    X509_free(cert);
    ++count;
  }
  // Running off the end of the file leaves a "no start line" error in the queue; left there,
  // OpenSslReason could report it for a later failure.
  ERR_clear_error();
  if (count == 0) {
    throw SigningRefused(Translated("valdix-sign-anchors-empty",
                                    "The trust anchors file %1 holds no PEM certificate", {file}));
  }
  return store;
}

// Empty when the certificate chains to the anchors at the time; otherwise why not.
std::string ChainProblem(X509_STORE* anchors, X509* cert, STACK_OF(X509) * untrusted,
                         std::int64_t timeUtc) {
  // The certificates in `untrusted` only help to build the path; trust has to come from `anchors`.
  // The context borrows all its inputs, so they must outlive this call.
  const StoreCtxPtr ctx(X509_STORE_CTX_new());
  if (!ctx || X509_STORE_CTX_init(ctx.get(), anchors, cert, untrusted) != 1) {
    return Translated("valdix-sign-chain-unchecked", "the chain cannot be checked: %1",
                      {OpenSslReason()});
  }
  // Judges validity dates at the given moment instead of the current clock. CheckForSigning passes
  // the requested signing time and CheckCms the time stated in the signature.
  X509_STORE_CTX_set_time(ctx.get(), 0, static_cast<time_t>(timeUtc));
  if (X509_verify_cert(ctx.get()) == 1) return {};
  const int error = X509_STORE_CTX_get_error(ctx.get());
  ERR_clear_error();
  return X509_verify_cert_error_string(error);
}

// Returns the exception so that the `throw` stays visible at the call site. It empties OpenSSL's
// queue to get the reason, so it must be called before anything else clears or adds errors.
SigningRefused NotMade() {
  return SigningRefused(
      Translated("valdix-sign-not-made", "The signature cannot be made: %1", {OpenSslReason()}));
}

}  // namespace

// Defined here so that the header needs no OpenSSL types. The chain holds the file's further
// certificates, which Sign embeds in the CMS and CheckForSigning uses to build a path to the
// anchors.
struct Credential::Keys {
  KeyPtr key;
  X509Ptr cert;
  CertsPtr chain;
};

// Opens the file in two steps, so that a file of the wrong format and one that does not open with
// the password get different messages. The BIO only views the caller's bytes, which need to last
// just for this call.
Credential::Credential(std::string_view pkcs12, std::string_view password)
    : keys_(std::make_unique<Keys>()) {
  AddAlgorithms();
  const BioPtr bio(BIO_new_mem_buf(pkcs12.data(), static_cast<int>(pkcs12.size())));
  const P12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!p12) {
    ERR_clear_error();
    throw SigningRefused(Translated("valdix-sign-not-pkcs12",
                                    "The certificate file is not a PKCS#12 file (.p12 or .pfx)"));
  }
  // PKCS12_parse wants a terminated text; the copy is wiped as soon as it is used.
  std::string pass(password);
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  const int parsed = PKCS12_parse(p12.get(), pass.c_str(), &key, &cert, &chain);
  OPENSSL_cleanse(pass.data(), pass.size());
  // Ownership is taken before the result is examined: keys_ is already a complete member, so each
  // throw below still releases whatever was parsed.
  keys_->key.reset(key);
  keys_->cert.reset(cert);
  keys_->chain.reset(chain);
  if (parsed != 1) {
    ERR_clear_error();
    throw SigningRefused(Translated("valdix-sign-wrong-password",
                                    "The password does not open the certificate file"));
  }
  if (!keys_->key || !keys_->cert) {
    throw SigningRefused(Translated(
        "valdix-sign-no-key", "The certificate file holds no private key with its certificate"));
  }
  // A file without further certificates gets an empty stack, so code that uses the chain need not
  // handle a null one.
  if (!keys_->chain) keys_->chain.reset(sk_X509_new_null());
  signer_ = SignerOf(keys_->cert.get());
}

// Has to stand after the definition of Keys: unique_ptr needs the complete type to destroy it, and
// the header only declares it.
Credential::~Credential() = default;

// Tests run in the order expiry, start date, key usage, chain, and the first failure decides the
// message. Sign does not repeat them, so a caller must call this first with the same time it will
// sign with.
void Credential::CheckForSigning(const std::string& trustAnchorsFile, std::int64_t timeUtc) const {
  X509* cert = keys_->cert.get();
  const std::string& who = signer_.commonName;
  time_t now = static_cast<time_t>(timeUtc);
  // X509_cmp_time returns a negative number when the certificate's time is earlier than or equal
  // to the given one, so a certificate counts as expired from the very second of its notAfter.
  if (X509_cmp_time(X509_get0_notAfter(cert), &now) < 0) {
    throw SigningRefused(Translated("valdix-sign-expired", "The certificate of %1 expired on %2",
                                    {who, TimeText(X509_get0_notAfter(cert))}));
  }
  if (X509_cmp_time(X509_get0_notBefore(cert), &now) > 0) {
    throw SigningRefused(Translated("valdix-sign-not-yet-valid",
                                    "The certificate of %1 is not valid before %2",
                                    {who, TimeText(X509_get0_notBefore(cert))}));
  }
  // Without the extension a certificate is good for everything; a signature that stands for
  // a person's act asks for one issued to sign.
  const std::uint32_t usage = X509_get_key_usage(cert);
  // X509_get_key_usage returns UINT32_MAX when the extension is absent. That value has every bit
  // set and would pass the mask test, so it is refused explicitly. One of the two usages is
  // enough.
  if (usage == UINT32_MAX || (usage & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)) == 0) {
    throw SigningRefused(Translated("valdix-sign-no-key-usage",
                                    "The certificate of %1 lacks the digitalSignature and "
                                    "nonRepudiation key usages: it is not issued for signing",
                                    {who}));
  }
  const StorePtr anchors = AnchorStore(trustAnchorsFile);
  const std::string problem = ChainProblem(anchors.get(), cert, keys_->chain.get(), timeUtc);
  if (!problem.empty()) {
    throw SigningRefused(Translated("valdix-sign-not-chained",
                                    "The certificate of %1 does not chain to the trust anchors "
                                    "in %2: %3",
                                    {who, trustAnchorsFile, problem}));
  }
}

std::string Credential::Sign(const std::vector<std::string_view>& parts,
                             std::int64_t timeUtc) const {
  // CMS_PARTIAL leaves the structure open so that signed attributes can be added before CMS_final
  // signs them. CMS_BINARY prevents line-end conversion, which would change the digest of a PDF,
  // and CMS_DETACHED keeps the content out of the result.
  const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  const CmsPtr cms(CMS_sign(nullptr, nullptr, keys_->chain.get(), nullptr, flags));
  if (!cms) throw NotMade();
  CMS_SignerInfo* si =
      CMS_add1_signer(cms.get(), keys_->cert.get(), keys_->key.get(), EVP_sha256(), flags);
  if (si == nullptr) throw NotMade();
  // The signing time of the request, so that the page, the dictionary and the CMS agree.
  ASN1_TIME* at = ASN1_TIME_set(nullptr, static_cast<time_t>(timeUtc));
  // A length of -1 tells OpenSSL that the data is an ASN.1 object and not raw bytes. The type
  // comes from the object because ASN1_TIME_set chooses UTCTime up to 2049 and GeneralizedTime
  // after it. The attribute keeps a copy, so `at` can be freed.
  const int timed = CMS_signed_add1_attr_by_NID(si, NID_pkcs9_signingTime, at->type, at, -1);
  ASN1_TIME_free(at);
  // Binds the signature to this exact certificate by its SHA-256 digest, with issuer and serial
  // number included. CheckCms rejects a signature that lacks this attribute.
  ESS_SIGNING_CERT_V2* sc =
      OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), keys_->cert.get(), nullptr, 1);
  unsigned char* der = nullptr;
  const int size = sc ? i2d_ESS_SIGNING_CERT_V2(sc, &der) : -1;
  ESS_SIGNING_CERT_V2_free(sc);
  const int added = size > 0 ? CMS_signed_add1_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2,
                                                           V_ASN1_SEQUENCE, der, size)
                             : 0;
  OPENSSL_free(der);
  if (timed != 1 || added != 1) {
    throw SigningRefused(Translated("valdix-sign-attributes-not-made",
                                    "The signature's attributes cannot be made: %1",
                                    {OpenSslReason()}));
  }
  // CMS_final reads a single stream, so the ranges are joined in order. CheckCms joins its parts
  // in the same way; another order or split around the gap would give another digest.
  std::string data;
  for (const std::string_view part : parts) data.append(part);
  const BioPtr in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
  // Digests the content, adds that digest to the signed attributes and signs them. Attributes
  // added after this point would not be covered by the signature.
  if (CMS_final(cms.get(), in.get(), nullptr, CMS_DETACHED | CMS_BINARY) != 1) {
    throw NotMade();
  }
  const BioPtr out(BIO_new(BIO_s_mem()));
  i2d_CMS_bio(out.get(), cms.get());
  char* bytes = nullptr;
  const long length = BIO_get_mem_data(out.get(), &bytes);
  return std::string(bytes, static_cast<std::size_t>(length));
}

// Opens the credential only to learn whose it is. Returns an empty text on success and the reason
// otherwise; `signer` is assigned after the constructor has succeeded, so a failure leaves it
// untouched.
std::string ReadSigner(std::string_view pkcs12, std::string_view password, Signer& signer) {
  try {
    signer = Credential(pkcs12, password).signer();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Reports findings in the result instead of throwing. Several checks may fail in turn, and the
// last one to write `problem` is the one the caller sees; `intact` stays false once one of them
// has failed.
CmsCheck CheckCms(std::string_view der, const std::vector<std::string_view>& parts,
                  const std::string& trustAnchorsFile) {
  AddAlgorithms();
  CmsCheck check;
  const BioPtr derBio(BIO_new_mem_buf(der.data(), static_cast<int>(der.size())));
  // Reads one DER structure by its own length, so the zero bytes that fill the rest of /Contents
  // after the CMS do no harm.
  const CmsPtr cms(d2i_CMS_bio(derBio.get(), nullptr));
  if (!cms) {
    ERR_clear_error();
    check.problem = Translated("valdix-sign-no-cms", "its /Contents hold no CMS signature");
    return check;
  }
  std::string data;
  for (const std::string_view part : parts) data.append(part);
  const BioPtr in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
  // The chain is checked below, at the signing time rather than now: a certificate that has
  // expired since does not undo a signature made while it was valid.
  check.intact = CMS_verify(cms.get(), nullptr, nullptr, in.get(), nullptr,
                            CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
  if (!check.intact) {
    check.problem =
        Translated("valdix-sign-bytes-differ", "the signed bytes do not match the signature");
  }
  ERR_clear_error();
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.get());
  // The checks below describe a single signer, so a CMS with none or with several cannot be summed
  // up in one CmsCheck and is rejected.
  if (infos == nullptr || sk_CMS_SignerInfo_num(infos) != 1) {
    check.intact = false;
    check.problem =
        Translated("valdix-sign-not-one-signer", "the CMS does not hold exactly one signer");
    return check;
  }
  CMS_SignerInfo* si = sk_CMS_SignerInfo_value(infos, 0);
  // `certs` owns its references while signerCert is only borrowed from it, so the stack must live
  // until the chain has been checked.
  CertsPtr certs(CMS_get1_certs(cms.get()));
  X509* signerCert = nullptr;
  for (int i = 0; certs && i < sk_X509_num(certs.get()); ++i) {
    if (CMS_SignerInfo_cert_cmp(si, sk_X509_value(certs.get(), i)) == 0) {
      signerCert = sk_X509_value(certs.get(), i);
    }
  }
  if (signerCert == nullptr) {
    check.intact = false;
    check.problem = Translated("valdix-sign-no-signer-certificate",
                               "the CMS does not carry the signer's certificate");
    return check;
  }
  check.signer = SignerOf(signerCert);
  // The current time is only a fallback for the chain check. If the attribute is missing or
  // unreadable, signingTimeUtc stays empty and the signature is marked as not intact below.
  std::int64_t signedAt = std::time(nullptr);
  const int at = CMS_signed_get_attr_by_NID(si, NID_pkcs9_signingTime, -1);
  if (at >= 0) {
    const ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(CMS_signed_get_attr(si, at), 0);
    const ASN1_TIME* t =
        value && (value->type == V_ASN1_UTCTIME || value->type == V_ASN1_GENERALIZEDTIME)
            ? value->value.utctime
            : nullptr;
    ASN1_TIME* epoch = ASN1_TIME_set(nullptr, 0);
    int days = 0, seconds = 0;
    // Converts the ASN.1 time to seconds as a difference from 1970. For 2027-01-02 07:45:00 UTC
    // that is 20820 days and 27900 seconds, so 20820 * 86400 + 27900 = 1798875900.
    if (t != nullptr && ASN1_TIME_diff(&days, &seconds, epoch, t) == 1) {
      signedAt = std::int64_t{days} * 86400 + seconds;
      check.signingTimeUtc = IsoUtc(signedAt);
    }
    ASN1_TIME_free(epoch);
  }
  if (check.signingTimeUtc.empty()) {
    check.intact = false;
    check.problem = Translated("valdix-sign-no-signing-time", "the signature has no signing time");
  }
  if (CMS_signed_get_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2, -1) < 0) {
    check.intact = false;
    check.problem = Translated("valdix-sign-no-signing-certificate",
                               "the signature does not name its certificate "
                               "(signing-certificate-v2)");
  }
  // Without anchors `chained` stays false, so VerifyPdf lists this status as a problem even when
  // the bytes are intact.
  if (trustAnchorsFile.empty()) {
    check.chainStatus = Translated("valdix-sign-no-anchors-given", "no trust anchors given");
    return check;
  }
  try {
    const StorePtr anchors = AnchorStore(trustAnchorsFile);
    const std::string problem = ChainProblem(anchors.get(), signerCert, certs.get(), signedAt);
    check.chained = problem.empty();
    check.chainStatus = problem.empty()
                            ? Translated("valdix-sign-trusted", "trusted")
                            : Translated("valdix-sign-not-trusted", "not trusted: %1", {problem});
  } catch (const SigningRefused& e) {
    // An anchors file that cannot be read or is empty says nothing about the signed bytes, so it
    // affects only the chain status and leaves `intact` as it was.
    check.chainStatus = e.what();
  }
  return check;
}

}  // namespace valdix::sign
