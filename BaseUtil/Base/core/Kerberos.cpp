#include "core/Kerberos.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <krb5.h>

namespace vorla {

namespace {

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
            krb5_cc_close(context, cache);
        cache = nullptr;
        if (context)
            krb5_free_context(context);
        context = nullptr;
    }

    void KeepError(krb5_error_code code) {
        const char* message = krb5_get_error_message(context, code);
        errorText = message ? message : "Kerberos error " + std::to_string(code);
        if (message)
            krb5_free_error_message(context, message);
    }

    // The user name from the cache's principal; empty (error kept) when it has none.
    void TakeUserNameFromCache() {
        userName.clear();
        krb5_principal owner = nullptr;
        if (krb5_error_code code = krb5_cc_get_principal(context, cache, &owner)) {
            KeepError(code);
            return;
        }
        char* text = nullptr;
        if (krb5_error_code code = krb5_unparse_name(context, owner, &text)) {
            KeepError(code);
        } else {
            userName = KerberosUserNameOf(text);
            krb5_free_unparsed_name(context, text);
        }
        krb5_free_principal(context, owner);
    }

    // 1 when the cache holds an unexpired ticket-granting ticket for `client`.
    int HasTicketFor(krb5_principal client) {
        krb5_principal tgs = nullptr;
        krb5_error_code code =
            krb5_build_principal(context, &tgs, static_cast<unsigned>(realm.size()), realm.c_str(), "krbtgt",
                                 realm.c_str(), static_cast<const char*>(nullptr));
        if (code) {
            KeepError(code);
            return 0;
        }
        krb5_timestamp now = 0;
        if ((code = krb5_timeofday(context, &now)) != 0) {
            KeepError(code);
            krb5_free_principal(context, tgs);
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
        code = krb5_cc_retrieve_cred(context, cache, KRB5_TC_MATCH_TIMES, &wanted, &found);
        if (code) {
            KeepError(code);
        } else {
            valid = 1;
            krb5_free_cred_contents(context, &found);
        }
        krb5_free_principal(context, tgs);
        return valid;
    }

    // The cache must belong to `client` before a ticket of its is stored.
    krb5_error_code EnsureKerberosCacheOwner(krb5_principal client) {
        krb5_principal owner = nullptr;
        bool same = false;
        if (krb5_cc_get_principal(context, cache, &owner) == 0) {
            same = krb5_principal_compare(context, owner, client) != 0;
            krb5_free_principal(context, owner);
        }
        return same ? 0 : krb5_cc_initialize(context, cache, client);
    }
};

Kerberos::Kerberos() : impl_(std::make_unique<Impl>()) {}
Kerberos::~Kerberos() = default;

int Kerberos::KerberosInit() {
    Impl& k = *impl_;
    if (k.context)
        return 0;
    if (krb5_error_code code = krb5_init_context(&k.context)) {
        k.context = nullptr;
        k.KeepError(code);
        return 11;
    }
    if (krb5_error_code code = krb5_cc_default(k.context, &k.cache)) {
        k.KeepError(code);
        k.cache = nullptr;
        k.Close();
        return 1;
    }
    k.TakeUserNameFromCache();
    char* realm = nullptr;
    if (krb5_error_code code = krb5_get_default_realm(k.context, &realm)) {
        k.KeepError(code);
        k.Close();
        return 1;
    }
    k.realm = realm;
    krb5_free_default_realm(k.context, realm);
    return 0;
}

int Kerberos::HasValidKerberosTicket() {
    Impl& k = *impl_;
    if (!k.context || k.userName.empty())
        return 0;
    krb5_principal client = nullptr;
    if (krb5_error_code code = krb5_parse_name(k.context, k.userName.c_str(), &client)) {
        k.KeepError(code);
        return 0;
    }
    const int valid = k.HasTicketFor(client);
    krb5_free_principal(k.context, client);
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
    if (krb5_error_code code = krb5_parse_name(k.context, userText.c_str(), &client)) {
        k.KeepError(code);
        return 1;
    }

    int result = 0;
    if (!k.HasTicketFor(client)) {
        krb5_get_init_creds_opt* options = nullptr;
        krb5_creds creds;
        std::memset(&creds, 0, sizeof creds);
        std::string secret(password);
        krb5_error_code code = krb5_get_init_creds_opt_alloc(k.context, &options);
        if (!code) {
            krb5_get_init_creds_opt_set_forwardable(options, 1);
            krb5_get_init_creds_opt_set_proxiable(options, 1);
            krb5_get_init_creds_opt_set_tkt_life(options, kTicketLifetimeSeconds);
            // The ticket's encryption type is left to the realm's configuration:
            // single DES is broken and current Kerberos libraries no longer offer it.
            code = krb5_get_init_creds_password(k.context, &creds, client, secret.c_str(), nullptr, nullptr,
                                                0, nullptr, options);
            krb5_get_init_creds_opt_free(k.context, options);
        }
        std::fill(secret.begin(), secret.end(), '\0');
        if (!code)
            code = k.EnsureKerberosCacheOwner(client);
        if (!code)
            code = krb5_cc_store_cred(k.context, k.cache, &creds);
        if (code) {
            k.KeepError(code);
            result = 1;
        }
        krb5_free_cred_contents(k.context, &creds);
    }
    krb5_free_principal(k.context, client);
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

    krb5_error_code code = krb5_cc_get_principal(k.context, k.cache, &client);
    if (!code)
        code = krb5_parse_name(k.context, serviceText.c_str(), &server);
    if (!code) {
        // Taken from the cache, or from the KDC and stored in the cache.
        krb5_creds wanted;
        std::memset(&wanted, 0, sizeof wanted);
        wanted.client = client;
        wanted.server = server;
        code = krb5_get_credentials(k.context, 0, k.cache, &wanted, &ticket);
    }
    if (!code) {
        krb5_data checksumData{};
        checksumData.data = const_cast<char*>(hostText.data());
        checksumData.length = static_cast<unsigned>(hostText.size());
        code = krb5_mk_req_extended(k.context, &authContext, 0, &checksumData, ticket, &apReq);
    }
    if (!code)
        code = krb5_auth_con_getkey(k.context, authContext, &key);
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
        krb5_free_keyblock(k.context, key);
    if (apReq.data)
        krb5_free_data_contents(k.context, &apReq);
    if (authContext)
        krb5_auth_con_free(k.context, authContext);
    if (ticket)
        krb5_free_creds(k.context, ticket);
    if (server)
        krb5_free_principal(k.context, server);
    if (client)
        krb5_free_principal(k.context, client);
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
