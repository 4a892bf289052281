/*
 * Holds each request until the test supplies its answer, which may be given before or after the
 * request is sent. Answer settles what is open for an address and stays in force for later
 * requests, while Complete settles a single open one.
 */
#include "support/recording_web_client.h"

#include <stdexcept>

namespace velmora::testing {

std::vector<std::string> RecordingWebClient::urls() const {
    std::vector<std::string> out;
    for (auto& s : sent_) out.push_back(s.url);
    return out;
}

void RecordingWebClient::Send(const std::shared_ptr<WebRequest>& request) {
    // Recorded before looking for an answer, so urls() also lists requests that never become open.
    sent_.push_back(Sent{request->url, request->kind, request});
    if (auto it = answers_.find(request->url); it != answers_.end()) {
        Deliver(request, it->second);
        return;
    }
    open_.push_back(request);
}

void RecordingWebClient::Answer(const std::string& url, WebResponse response) {
    // Replaces an earlier answer for the same address.
    answers_[url] = response;
    for (auto it = open_.begin(); it != open_.end();) {
        if ((*it)->url == url) {
            Deliver(*it, response);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
}

void RecordingWebClient::Complete(size_t openIndex, WebResponse response) {
    if (openIndex >= open_.size())
        throw std::out_of_range("no open request number " + std::to_string(openIndex) + " (" +
                                std::to_string(open_.size()) + " open)");
    Deliver(open_[openIndex], std::move(response));
    // Later requests move down one place: after Complete(0), the former number 1 is number 0.
    open_.erase(open_.begin() + static_cast<long>(openIndex));
}

size_t RecordingWebClient::openCount() const {
    return open_.size();
}

}  // namespace velmora::testing
