// The command-line driver (flags, scripts, trace) lives here.
