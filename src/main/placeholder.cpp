// Keeps the command-line library non-empty while it grows.
