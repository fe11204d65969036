/*
 * Builds one small configuration, in memory and as coefficient text, and runs the command line
 * inside the test process. GoodConfiguration and TypeKCoefficients draw on the same two
 * coefficient tables, so a configuration saved from the one accepts the pair written by the other.
 * RunCliCaptured calls RunCli directly with string streams, so a fault injection that is in force
 * around the call reaches the tool's file operations.
 */
#pragma once

// Files for the command-line tests, and a way to run zendrik-cli on them with captured streams.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/JsonForm.h"
#include "configfile/ConfigurationFile.h"
#include "fileio/FaultInjection.h"
#include "model/Configuration.h"
#include "support/TempDir.h"

namespace zendrik::testing {

// The published type K functions from -200 to 0 degC.
inline const std::vector<double> kTypeKForward = {0.0,
                                                  0.394501280250E-01,
                                                  0.236223735980E-04,
                                                  -0.328589067840E-06,
                                                  -0.499048287770E-08,
                                                  -0.675090591730E-10,
                                                  -0.574103274280E-12,
                                                  -0.310888728940E-14,
                                                  -0.104516093650E-16,
                                                  -0.198892668780E-19,
                                                  -0.163226974860E-22};
inline const std::vector<double> kTypeKInverse = {0.0,
                                                  2.5173462E+01,
                                                  -1.1662878E+00,
                                                  -1.0833638E+00,
                                                  -8.9773540E-01,
                                                  -3.7342377E-01,
                                                  -8.6632643E-02,
                                                  -1.0450598E-02,
                                                  -5.1920577E-04};

// The hundreds of the type code decide whether polynomials are needed: 2201 / 100 is 22 and 2502 /
// 100 is 25, so both do, while 1401 / 100 is 14 and does not.
inline ProbeRecord MakeProbe(const std::string& name, std::uint16_t typeCode,
                             std::uint16_t orderKey) {
  ProbeRecord probe;
  probe.name = name;
  probe.typeCode = typeCode;
  probe.orderKey = orderKey;
  probe.needsPolynomials = typeCode / 100 == 22 || typeCode / 100 == 25;
  return probe;
}

inline PolynomialPair TypeKPair() {
  return {{-200.0, 0.0, kTypeKForward, 2201}, {-5.891, 0.0, kTypeKInverse, 2201}};
}

// A configuration with a type K probe and its pair, and a probe that needs no polynomials.
inline Configuration GoodConfiguration() {
  // The refresh comes last, after the probes and pairs are filled in; code that adds to the result
  // must call it again, as TwoProbeConfiguration does.
  Configuration configuration;
  configuration.probes = {MakeProbe("Kiln", 2201, 1), MakeProbe("Room", 1401, 2)};
  configuration.polynomialPairs = {TypeKPair()};
  configuration.compactRecords = {{1, 2, 3, 4}};
  configuration.RefreshCarriesPolynomials();
  return configuration;
}

// The coefficients file of that pair, with `forwardA1` as the forward line's a1.
inline std::string TypeKCoefficients(const std::string& forwardA1 = "0.394501280250E-01",
                                     int forwardType = 2201, int forwardCount = 11) {
  std::string text = ";type K, -200 to 0 degC\n1\n" + std::to_string(forwardType) + "\t-200 0\t" +
                     std::to_string(forwardCount) + " 0 " + forwardA1;
  // Starts at 2 because a0 is the literal 0 above and a1 is the caller's text; 17 digits bring
  // each double back exactly.
  for (std::size_t i = 2; i < kTypeKForward.size(); ++i) {
    std::ostringstream number;
    number.precision(17);
    number << kTypeKForward[i];
    text += " " + number.str();
  }
  // The inverse line keeps type 2201 whatever `forwardType` is, and its 9 must match the size of
  // kTypeKInverse.
  text += " \t\n2201\t-5.891 0\t9";
  for (const double c : kTypeKInverse) {
    std::ostringstream number;
    number.precision(17);
    number << c;
    text += " " + number.str();
  }
  return text + " \n";
}

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

// `args` starts at the subcommand, without a program name.
inline CliRun RunCliCaptured(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliRun run;
  run.code = RunCli(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace zendrik::testing
