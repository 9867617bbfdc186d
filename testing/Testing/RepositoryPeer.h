#pragma once

// A second process that serves a small configuration tree and a data storage over the remote
// repositories, for tests of what a module sees of another process. Start it with
// Testing::StartChild(process, Testing::RepositoryPeerChildName()); its first line is
// "<backend port> <storage port>"; then it prints "<path>=<value>" for every successful update
// below the served tree, and "<storage>:<classification>.<name>=<value>" for every element
// appended to an entry of the served storage, until it is ended (or after two minutes).
#include <QString>

namespace Testing {

inline QString RepositoryPeerChildName()
{
    return QStringLiteral("remote-repository-peer");
}

// The served tree: int "count" (7), text "label" ("cable"), string list "phases" (L1, L2, L3),
// time "start" (12:30:00), bool "enabled" (true) and the read-only text "serial" ("S-1").
inline QString RepositoryPeerTreePath()
{
    return QStringLiteral("peer.tree");
}

// The served storage; entries "peer"/"voltage" (unit) and "peer"/"note" (text), one
// element each (230 and "first").
inline QString RepositoryPeerStorageName()
{
    return QStringLiteral("peer_store");
}

} // namespace Testing
