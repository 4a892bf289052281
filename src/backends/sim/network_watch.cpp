#include "backends/sim/network_watch.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

namespace velmora {

namespace {

// A link-local address comes with any interface that is up, with or without a network behind it.
bool LinkLocal(const sockaddr* a) {
    if (a->sa_family == AF_INET) {
        uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        return (ip >> 16) == 0xA9FE;  // 169.254.0.0/16
    }
    const auto* b = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr.s6_addr;
    return b[0] == 0xFE && (b[1] & 0xC0) == 0x80;  // fe80::/10
}

}  // namespace

bool NetworkWatch::InterfacesReachable() {
    ifaddrs* list = nullptr;
    // Cannot tell: rather play on than stop the game for a failed question.
    if (getifaddrs(&list) != 0) return true;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        int family = i->ifa_addr->sa_family;
        if ((family == AF_INET || family == AF_INET6) && !LinkLocal(i->ifa_addr)) found = true;
    }
    freeifaddrs(list);
    return found;
}

NetworkWatch::NetworkWatch() {
    reachable_ = InterfacesReachable();
    thread_ = std::thread([this] { Run(); });
}

NetworkWatch::~NetworkWatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NetworkWatch::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) return;
        lock.unlock();
        reachable_ = InterfacesReachable();
        lock.lock();
    }
}

}  // namespace velmora
