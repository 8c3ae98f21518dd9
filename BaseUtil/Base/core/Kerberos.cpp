#include "core/Kerberos.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <krb5.h>

#include "platform/dl/SharedLibrary.h"

namespace vorla {

namespace {

// The Kerberos library is loaded at the first Kerberos call: a program whose connections
// are not Kerberos's maps none of it (and the libraries it needs) when it starts. Null when
// the library or one of its functions is missing.
#define VORLA_KRB5_FUNCTIONS(X) \
    X(krb5_auth_con_free) \
    X(krb5_auth_con_getkey) \
    X(krb5_build_principal) \
    X(krb5_cc_close) \
    X(krb5_cc_default) \
    X(krb5_cc_get_principal) \
    X(krb5_cc_initialize) \
    X(krb5_cc_retrieve_cred) \
    X(krb5_cc_store_cred) \
    X(krb5_free_context) \
    X(krb5_free_cred_contents) \
    X(krb5_free_creds) \
    X(krb5_free_data_contents) \
    X(krb5_free_default_realm) \
    X(krb5_free_error_message) \
    X(krb5_free_keyblock) \
    X(krb5_free_principal) \
    X(krb5_free_unparsed_name) \
    X(krb5_get_credentials) \
    X(krb5_get_default_realm) \
    X(krb5_get_error_message) \
    X(krb5_get_init_creds_opt_alloc) \
    X(krb5_get_init_creds_opt_free) \
    X(krb5_get_init_creds_opt_set_forwardable) \
    X(krb5_get_init_creds_opt_set_proxiable) \
    X(krb5_get_init_creds_opt_set_tkt_life) \
    X(krb5_get_init_creds_password) \
    X(krb5_init_context) \
    X(krb5_mk_req_extended) \
    X(krb5_parse_name) \
    X(krb5_principal_compare) \
    X(krb5_timeofday) \
    X(krb5_unparse_name)

struct Krb5Functions {
#define VORLA_KRB5_SLOT(name) decltype(&::name) name = nullptr;
    VORLA_KRB5_FUNCTIONS(VORLA_KRB5_SLOT)
#undef VORLA_KRB5_SLOT
};

const Krb5Functions* Krb5Library() {
    return platform::dl::SystemFunctions<Krb5Functions>(
        "libkrb5.so.3", [](const platform::dl::SharedLibrary& library, Krb5Functions& functions) {
            bool ok = true;
#define VORLA_KRB5_TAKE(name) ok = library.Take(#name, functions.name) && ok;
            VORLA_KRB5_FUNCTIONS(VORLA_KRB5_TAKE)
#undef VORLA_KRB5_TAKE
            return ok;
        });
}

// The library's functions where a context exists (only a loaded library makes one).
const Krb5Functions& Krb5() { return *Krb5Library(); }

// A host name goes into a principal name: it must not be able to name another
// realm or another service.
bool IsUsableHostName(std::string_view host) {
    if (host.empty() || host.size() > 99)
        return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return c > ' ' && c != '@' && c != '/' && c != '\\' && c != 0x7F; });
}

}  // namespace

std::string KerberosUserNameOf(std::string_view principal) {
    std::string name(principal.substr(0, principal.find('@')));
    if (name.size() > Kerberos::kMaxUserName)
        name.resize(Kerberos::kMaxUserName);
    return name;
}

struct Kerberos::Impl {
    krb5_context context = nullptr;
    krb5_ccache cache = nullptr;
    std::string realm;
    std::string userName;
    std::string errorText;

    ~Impl() { Close(); }

    void Close() {
        if (cache)
            Krb5().krb5_cc_close(context, cache);
        cache = nullptr;
        if (context)
            Krb5().krb5_free_context(context);
        context = nullptr;
    }

    void KeepError(krb5_error_code code) {
        const char* message = Krb5().krb5_get_error_message(context, code);
        errorText = message ? message : "Kerberos error " + std::to_string(code);
        if (message)
            Krb5().krb5_free_error_message(context, message);
    }

    // The user name from the cache's principal; empty (error kept) when it has none.
    void TakeUserNameFromCache() {
        userName.clear();
        krb5_principal owner = nullptr;
        if (krb5_error_code code = Krb5().krb5_cc_get_principal(context, cache, &owner)) {
            KeepError(code);
            return;
        }
        char* text = nullptr;
        if (krb5_error_code code = Krb5().krb5_unparse_name(context, owner, &text)) {
            KeepError(code);
        } else {
            userName = KerberosUserNameOf(text);
            Krb5().krb5_free_unparsed_name(context, text);
        }
        Krb5().krb5_free_principal(context, owner);
    }

    // 1 when the cache holds an unexpired ticket-granting ticket for `client`.
    int HasTicketFor(krb5_principal client) {
        krb5_principal tgs = nullptr;
        krb5_error_code code =
            Krb5().krb5_build_principal(context, &tgs, static_cast<unsigned>(realm.size()), realm.c_str(), "krbtgt",
                                 realm.c_str(), static_cast<const char*>(nullptr));
        if (code) {
            KeepError(code);
            return 0;
        }
        krb5_timestamp now = 0;
        if ((code = Krb5().krb5_timeofday(context, &now)) != 0) {
            KeepError(code);
            Krb5().krb5_free_principal(context, tgs);
            return 0;
        }
        // Asked by end time: an expired ticket left in the cache in front of a
        // fresh one of the same user must not hide it.
        krb5_creds wanted;
        std::memset(&wanted, 0, sizeof wanted);
        wanted.client = client;
        wanted.server = tgs;
        wanted.times.endtime = now;
        krb5_creds found;
        std::memset(&found, 0, sizeof found);
        int valid = 0;
        code = Krb5().krb5_cc_retrieve_cred(context, cache, KRB5_TC_MATCH_TIMES, &wanted, &found);
        if (code) {
            KeepError(code);
        } else {
            valid = 1;
            Krb5().krb5_free_cred_contents(context, &found);
        }
        Krb5().krb5_free_principal(context, tgs);
        return valid;
    }

    // The cache must belong to `client` before a ticket of its is stored.
    krb5_error_code EnsureKerberosCacheOwner(krb5_principal client) {
        krb5_principal owner = nullptr;
        bool same = false;
        if (Krb5().krb5_cc_get_principal(context, cache, &owner) == 0) {
            same = Krb5().krb5_principal_compare(context, owner, client) != 0;
            Krb5().krb5_free_principal(context, owner);
        }
        return same ? 0 : Krb5().krb5_cc_initialize(context, cache, client);
    }
};

Kerberos::Kerberos() : impl_(std::make_unique<Impl>()) {}
Kerberos::~Kerberos() = default;

int Kerberos::KerberosInit() {
    Impl& k = *impl_;
    if (k.context)
        return 0;
    if (!Krb5Library()) {
        k.errorText = "The Kerberos library (libkrb5.so.3) could not be loaded";
        return 11;
    }
    if (krb5_error_code code = Krb5().krb5_init_context(&k.context)) {
        k.context = nullptr;
        k.KeepError(code);
        return 11;
    }
    if (krb5_error_code code = Krb5().krb5_cc_default(k.context, &k.cache)) {
        k.KeepError(code);
        k.cache = nullptr;
        k.Close();
        return 1;
    }
    k.TakeUserNameFromCache();
    char* realm = nullptr;
    if (krb5_error_code code = Krb5().krb5_get_default_realm(k.context, &realm)) {
        k.KeepError(code);
        k.Close();
        return 1;
    }
    k.realm = realm;
    Krb5().krb5_free_default_realm(k.context, realm);
    return 0;
}

int Kerberos::HasValidKerberosTicket() {
    Impl& k = *impl_;
    if (!k.context || k.userName.empty())
        return 0;
    krb5_principal client = nullptr;
    if (krb5_error_code code = Krb5().krb5_parse_name(k.context, k.userName.c_str(), &client)) {
        k.KeepError(code);
        return 0;
    }
    const int valid = k.HasTicketFor(client);
    Krb5().krb5_free_principal(k.context, client);
    return valid;
}

int Kerberos::KerberosLoginWithPassword(std::string_view user, std::string_view password) {
    Impl& k = *impl_;
    if (!k.context && KerberosInit() != 0)
        return 1;
    if (user.empty() || user.find('\0') != std::string_view::npos ||
        password.find('\0') != std::string_view::npos) {
        k.errorText = "Kerberos user name or password not usable";
        return 1;
    }
    krb5_principal client = nullptr;
    const std::string userText(user);
    if (krb5_error_code code = Krb5().krb5_parse_name(k.context, userText.c_str(), &client)) {
        k.KeepError(code);
        return 1;
    }

    int result = 0;
    if (!k.HasTicketFor(client)) {
        krb5_get_init_creds_opt* options = nullptr;
        krb5_creds creds;
        std::memset(&creds, 0, sizeof creds);
        std::string secret(password);
        krb5_error_code code = Krb5().krb5_get_init_creds_opt_alloc(k.context, &options);
        if (!code) {
            Krb5().krb5_get_init_creds_opt_set_forwardable(options, 1);
            Krb5().krb5_get_init_creds_opt_set_proxiable(options, 1);
            Krb5().krb5_get_init_creds_opt_set_tkt_life(options, kTicketLifetimeSeconds);
            // The ticket's encryption type is left to the realm's configuration:
            // single DES is broken and current Kerberos libraries no longer offer it.
            code = Krb5().krb5_get_init_creds_password(k.context, &creds, client, secret.c_str(), nullptr, nullptr,
                                                0, nullptr, options);
            Krb5().krb5_get_init_creds_opt_free(k.context, options);
        }
        std::fill(secret.begin(), secret.end(), '\0');
        if (!code)
            code = k.EnsureKerberosCacheOwner(client);
        if (!code)
            code = Krb5().krb5_cc_store_cred(k.context, k.cache, &creds);
        if (code) {
            k.KeepError(code);
            result = 1;
        }
        Krb5().krb5_free_cred_contents(k.context, &creds);
    }
    Krb5().krb5_free_principal(k.context, client);
    if (result == 0)
        k.TakeUserNameFromCache();
    return result;
}

std::string Kerberos::GetKerberosUserName() const {
    return impl_->userName;
}
const std::string& Kerberos::GetKerberosErrorText() const {
    return impl_->errorText;
}
const std::string& Kerberos::GetKerberosRealm() const {
    return impl_->realm;
}

int Kerberos::MakeKerberosAuthenticator(std::string_view host, ServerAuthenticator& out) {
    Impl& k = *impl_;
    if (!k.context) {
        k.errorText = "Kerberos is not initialised";
        return 1;
    }
    if (!IsUsableHostName(host)) {
        k.errorText = "Server host name not usable in a Kerberos principal";
        return 1;
    }
    const std::string hostText(host);
    const std::string serviceText = std::string(kServiceName) + "/" + hostText;

    krb5_principal client = nullptr;
    krb5_principal server = nullptr;
    krb5_creds* ticket = nullptr;
    krb5_auth_context authContext = nullptr;
    krb5_data apReq{};
    krb5_keyblock* key = nullptr;
    int result = 1;

    krb5_error_code code = Krb5().krb5_cc_get_principal(k.context, k.cache, &client);
    if (!code)
        code = Krb5().krb5_parse_name(k.context, serviceText.c_str(), &server);
    if (!code) {
        // Taken from the cache, or from the KDC and stored in the cache.
        krb5_creds wanted;
        std::memset(&wanted, 0, sizeof wanted);
        wanted.client = client;
        wanted.server = server;
        code = Krb5().krb5_get_credentials(k.context, 0, k.cache, &wanted, &ticket);
    }
    if (!code) {
        krb5_data checksumData{};
        checksumData.data = const_cast<char*>(hostText.data());
        checksumData.length = static_cast<unsigned>(hostText.size());
        code = Krb5().krb5_mk_req_extended(k.context, &authContext, 0, &checksumData, ticket, &apReq);
    }
    if (!code)
        code = Krb5().krb5_auth_con_getkey(k.context, authContext, &key);
    if (code) {
        k.KeepError(code);
    } else if (apReq.length > ServerAuthenticator::kMaxApReqLength) {
        k.errorText = "Kerberos authenticator of " + std::to_string(apReq.length) +
                      " bytes does not fit its block; the service ticket may carry authorization data";
    } else if (!key || key->length == 0) {
        k.errorText = "Kerberos session key missing";
    } else {
        out.block.fill(0);
        char digits[ServerAuthenticator::kLengthDigits + 1];
        std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(apReq.length));
        std::memcpy(out.block.data(), digits, ServerAuthenticator::kLengthDigits);
        std::memcpy(out.block.data() + ServerAuthenticator::kLengthDigits, apReq.data, apReq.length);
        out.key.fill(0);
        std::memcpy(out.key.data(), key->contents, std::min<std::size_t>(key->length, out.key.size()));
        result = 0;
    }

    if (key)
        Krb5().krb5_free_keyblock(k.context, key);
    if (apReq.data)
        Krb5().krb5_free_data_contents(k.context, &apReq);
    if (authContext)
        Krb5().krb5_auth_con_free(k.context, authContext);
    if (ticket)
        Krb5().krb5_free_creds(k.context, ticket);
    if (server)
        Krb5().krb5_free_principal(k.context, server);
    if (client)
        Krb5().krb5_free_principal(k.context, client);
    return result;
}

int Kerberos::GetServerAuthenticator(std::string_view host, ServerAuthenticator& out) {
    return MakeKerberosAuthenticator(host, out);
}

Kerberos& ProcessKerberos() {
    static Kerberos state;
    return state;
}

}  // namespace vorla
