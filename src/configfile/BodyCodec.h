#pragma once

// A body: version 20, sections of probes (with the polynomial block behind them), compact and
// table records, the end tag and a trailer that counts the bytes before it.

#include "configfile/ByteSink.h"
#include "configfile/ByteSource.h"
#include "model/Configuration.h"

namespace zendrik {

// Decodes a body into an empty model. Returns a load_result: kLoaded, kBadVersion, kBadTrailer,
// or kTruncated when the data ends before the body does. Sections may come in any order; those
// with unknown tags are skipped.
int DecodeBody(Configuration& configuration, ByteSource& source);

// Sorts the probes by orderKey and writes the body; returns 0. Sections come in the order table
// records, probes with the polynomial block, compact records; empty lists write no section.
int EncodeBody(Configuration& configuration, ByteSink& sink);

// The two steps of EncodeBody, for a caller that writes one model more than once (to measure
// it first, for example).
void SortProbes(Configuration& configuration);
void WriteBody(const Configuration& configuration, ByteSink& sink);

}  // namespace zendrik
