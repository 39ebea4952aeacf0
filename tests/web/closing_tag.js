// A script that would end its own element in the page.
const text = "</script>";
