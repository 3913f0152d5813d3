package java.net;

import java.util.ArrayList;
import java.util.List;

/** Removing "." and ".." segments from a URI path. */
final class URIPaths {
    private URIPaths() {
    }

    /**
     * "." segments go, and each "name/.." pair; ".." segments that climb above the start
     * of a relative path stay. A relative result whose first segment holds a colon gets
     * "./" in front, so that it cannot be read as a scheme.
     */
    static String normalize(String path, boolean relativeUri) {
        boolean absolute = path.startsWith("/");
        String[] parts = path.split("/", -1);
        List<String> kept = new ArrayList<String>();
        int start = absolute ? 1 : 0;
        for (int i = start; i < parts.length; i++) {
            String segment = parts[i];
            boolean last = i == parts.length - 1;
            if (segment.equals(".")) {
                if (last) {
                    kept.add("");
                }
                continue;
            }
            if (segment.equals("..")) {
                int n = kept.size();
                if (n > 0 && !kept.get(n - 1).equals("..") && !(n == 1 && kept.get(0).length() == 0 && !absolute)) {
                    kept.remove(n - 1);
                    if (last) {
                        kept.add("");
                    }
                    continue;
                }
                if (absolute) {
                    // above the root: kept, as the path cannot be made shorter
                    kept.add(segment);
                    continue;
                }
                kept.add(segment);
                continue;
            }
            if (segment.length() == 0 && !last && kept.size() > 0 && kept.get(kept.size() - 1).length() == 0) {
                continue;
            }
            kept.add(segment);
        }
        StringBuilder b = new StringBuilder();
        if (absolute) {
            b.append('/');
        }
        for (int i = 0; i < kept.size(); i++) {
            if (i > 0) {
                b.append('/');
            }
            b.append(kept.get(i));
        }
        String result = b.toString();
        if (relativeUri && !absolute && kept.size() > 0) {
            String first = kept.get(0);
            if (first.indexOf(':') >= 0) {
                result = "./" + result;
            }
        }
        return result;
    }
}
