import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.StringTokenizer;
import java.util.TreeMap;

// What the VM runs today, in a few lines of output: strings, a collection sorted and
// counted, an exception thrown and caught across frames, and a second thread.
public class Showcase {
    static int depth(int n) {
        if (n == 0) throw new IllegalStateException("reached the bottom");
        return depth(n - 1) + 1;
    }

    public static void main(String[] args) throws InterruptedException {
        String text = "the quick brown fox jumps over the lazy dog the end";
        System.out.println("Text: \"" + text + "\" (" + text.length() + " characters)");
        System.out.println("Upper case: " + text.toUpperCase());

        List<String> words = new ArrayList<String>();
        for (StringTokenizer t = new StringTokenizer(text); t.hasMoreTokens();) words.add(t.nextToken());
        Collections.sort(words);
        System.out.println("Sorted words: " + words);

        Map<String, Integer> counts = new TreeMap<String, Integer>();
        for (String word : words) {
            Integer seen = counts.get(word);
            counts.put(word, seen == null ? 1 : seen + 1);
        }
        System.out.println("Word counts: " + counts);

        StringBuilder squares = new StringBuilder();
        long sum = 0;
        for (int i = 1; i <= 10; i++) {
            squares.append(i * i).append(i < 10 ? "," : "");
            sum += (long) i * i;
        }
        System.out.println("Squares: " + squares + " (sum " + sum + ", mean " + sum / 10.0 + ")");

        try {
            depth(5);
        } catch (IllegalStateException e) {
            System.out.println("Caught " + e.getClass().getName() + ": " + e.getMessage());
        }

        final int[] result = new int[1];
        Thread worker = new Thread(new Runnable() {
            public void run() {
                for (int i = 1; i <= 100; i++) result[0] += i;
            }
        });
        worker.start();
        worker.join();
        System.out.println("A second thread added 1..100: " + result[0]);
    }
}
