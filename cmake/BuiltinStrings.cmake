# Built-in strings: filled in by the support library.
