#pragma once

namespace Shared::Communication::Protocols {

// State of a header or payload decoder.
enum class ProtocolDecoderState {
    Empty = 0,      // nothing appended yet
    Collecting = 1, // incomplete
    Complete = 2,   // complete, later bytes belong to the next message
    Error = 3       // refuses further data
};

} // namespace Shared::Communication::Protocols
