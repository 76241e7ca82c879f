/*
 * Runs GET requests on one curl multi handle that advances only while Poll runs. Get either queues
 * a failure at once or hands a Transfer to curl and keeps it in transfers_. Poll drops abandoned
 * transfers, lets curl work, has Finish turn each ended one into an entry of completions_, and
 * then calls the waiting actions. No lock guards the two lists, so Get and Poll must run on the
 * same thread.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

// One request and what it gathers. curl keeps raw pointers to this object and to its error buffer,
// so its address must not change: it cannot be copied, and transfers_ owns it through a
// unique_ptr, which lets the vector grow without moving it.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    Action<const HttpResponse&> done;
    float timeoutSeconds = 0.0f;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    // curl's write callback: anything short of the whole chunk ends the transfer.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // The stored body never exceeds the limit, so the subtraction cannot wrap. With 1,048,000
        // of 1,048,576 bytes stored, a chunk of 576 still fits and one of 577 ends the transfer.
        if (bytes > kMaxBodyBytes - transfer.body.size()) {
            // curl reports the short count only as a write error; the flag lets Finish name the
            // real reason.
            transfer.tooLarge = true;
            return 0;
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

void HttpClient::MultiCloser::operator()(void* multi) const { curl_multi_cleanup(multi); }

namespace {
constexpr const char* kProtocols = "http,https";
constexpr const char* kUserAgent = "coinpusher";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // can be, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Why an address is not fetched at all, or nothing when it may go to curl.
std::optional<std::string> Refusal(std::string_view url) {
    // curl takes the address as a C string and would silently fetch only the part before the NUL.
    if (url.find('\0') != std::string_view::npos) return "the address holds a NUL byte";
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return std::nullopt;
    return "only http:// and https:// addresses are fetched";
}

float TimeoutSeconds(float requested) {
    // NaN passes through clamp unchanged, so it is replaced first. A request for 0 becomes 0.001
    // s, which is 1 ms for curl; a plain 0 would mean no timeout at all.
    if (std::isnan(requested)) return Http::kDefaultTimeoutSeconds;
    return std::clamp(requested, HttpClient::kMinTimeoutSeconds, HttpClient::kMaxTimeoutSeconds);
}
}  // namespace

HttpClient::HttpClient() {
    // curl counts its global users, so every client may initialise and clean up in turn.
    initialized_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialized_) multi_.reset(curl_multi_init());
    // multi_ is null whether the global start or the multi handle failed, so Get tests only that.
    if (!multi_) Log::Error("Http: libcurl could not start; every request will fail");
}

HttpClient::~HttpClient() {
    while (!transfers_.empty()) Remove(*transfers_.back());
    // Members are destroyed after this body, which would close the multi handle after the global
    // cleanup; the reset keeps the order transfers, multi handle, library.
    multi_.reset();
    if (initialized_) curl_global_cleanup();
}

void HttpClient::Get(std::string_view url, Action<const HttpResponse&> done, float timeoutSeconds) {
    if (std::optional<std::string> refusal = Refusal(url)) return Fail(std::move(done), std::move(*refusal));
    if (!multi_) return Fail(std::move(done), "libcurl is not available");
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return Fail(std::move(done), "could not start a transfer");
    transfer->done = std::move(done);
    transfer->timeoutSeconds = TimeoutSeconds(timeoutSeconds);

    CURL* easy = transfer->easy;
    // A string_view need not end in a NUL, so it is copied; curl makes its own copy, and this one
    // may go when Get returns.
    const std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // This refuses a reply by its announced length; Write counts the bytes that really arrive,
    // which covers a reply that announces none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(transfer->timeoutSeconds * 1000.0f));
    // No signals: the resolver's timeout must not interrupt the game's thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
        // The transfer has not joined transfers_ yet, so leaving here destroys it and its easy
        // handle; the action is moved out first.
        return Fail(std::move(transfer->done), "could not start a transfer");
    }
    transfers_.push_back(std::move(transfer));
}

void HttpClient::Poll() {
    DropAbandoned();
    if (!transfers_.empty()) {
        int running = 0;
        const CURLMcode code = curl_multi_perform(multi_.get(), &running);
        if (code != CURLM_OK) Log::Error("Http: libcurl failed to drive its transfers: {}", curl_multi_strerror(code));
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [message](const auto& transfer) { return transfer->easy == message->easy_handle; });
            // Finish removes the handle, which invalidates curl's message, so the result is passed
            // by value and the message is not read again.
            if (it != transfers_.end()) Finish(**it, message->data.result);
        }
    }
    // Answers queued by the actions below wait for the next poll.
    std::vector<Completion> ready = std::exchange(completions_, {});
    for (Completion& completion : ready) completion.done(completion.response);
}

void HttpClient::DropAbandoned() {
    // Going backwards, an erase shifts only elements already visited, so none is skipped.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        if (transfers_[i]->done.Expired()) Remove(*transfers_[i]);
    }
}

void HttpClient::Finish(Transfer& transfer, int code) {
    const auto result = static_cast<CURLcode>(code);
    HttpResponse response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // The size check comes first because a stop by Write would otherwise read as a general write
    // error. The status is judged last, once the transfer itself is known to be complete: a full
    // 404 page gives ok false, status 404 and its body.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("the reply is larger than {} bytes", kMaxBodyBytes);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = fmt::format("no reply within {} s", transfer.timeoutSeconds);
    } else if (result != CURLE_OK) {
        // curl may leave the buffer empty, and an empty error would count as success below.
        response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = fmt::format("HTTP status {}", response.status);
    }
    response.ok = response.error.empty();
    // A transfer cut short keeps no partial body; a complete error page is kept.
    if (result == CURLE_OK) response.body = std::move(transfer.body);
    completions_.push_back({std::move(transfer.done), std::move(response)});
    // This destroys the transfer, so it comes last, after the action and body have been moved out.
    Remove(transfer);
}

// Detaches the easy handle before the erase, because the Transfer's destructor cleans it up and
// curl wants it out of the multi handle by then. The reference dangles afterwards.
void HttpClient::Remove(Transfer& transfer) {
    curl_multi_remove_handle(multi_.get(), transfer.easy);
    std::erase_if(transfers_, [&transfer](const auto& owned) { return owned.get() == &transfer; });
}

void HttpClient::Fail(Action<const HttpResponse&> done, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    completions_.push_back({std::move(done), std::move(response)});
}

}  // namespace engine
