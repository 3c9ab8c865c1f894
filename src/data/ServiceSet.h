#pragma once

// Which implementation set the domain services and the model proxy come from, chosen once at start-up
// before any service is made. The server-backed set sends every state change to the game server; the
// offline set applies the game rules on the device. Each service's GetInstance makes the implementation
// of the current set: the offline one through the class's CreateLocalInstance, the server-backed one
// through its CreateInstance where it declares one (else the base class, whose operations do nothing).
enum class ServiceSetKind { ServerBacked, Offline };

class ServiceSet {
public:
    static ServiceSetKind Current() { return current_; }
    static bool IsOffline() { return current_ == ServiceSetKind::Offline; }
    // Drops the service instances made so far, so that the next GetInstance of each makes one of the new
    // set (start-up, tests).
    static void Select(ServiceSetKind kind);

private:
    static inline ServiceSetKind current_ = ServiceSetKind::ServerBacked;
};
